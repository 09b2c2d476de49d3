#include "core/number_text.h"

NumberText unsigned_text(uint64_t value, std::size_t width) {
  NumberText out;
  do {
    out.put(static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  const std::size_t shown = width < MAX_NUMBER_TEXT ? width : MAX_NUMBER_TEXT;
  for (std::size_t length = MAX_NUMBER_TEXT - out.start_; length < shown; ++length) out.put(' ');
  return out;
}

NumberText signed_text(int64_t value) {
  if (value >= 0) return unsigned_text(static_cast<uint64_t>(value));
  // The magnitude taken in unsigned arithmetic, which holds that of the lowest value too; it
  // has at most 19 digits, which leaves room for the sign.
  NumberText out = unsigned_text(0 - static_cast<uint64_t>(value));
  out.put('-');
  return out;
}

NumberText hex_text(uint64_t value, std::size_t digits, HexLetters letters) {
  const char* figures = letters == HexLetters::UPPER ? "0123456789ABCDEF" : "0123456789abcdef";
  NumberText out;
  for (std::size_t i = 0; i < digits && i < 16; ++i) {
    out.put(figures[value & 0xF]);
    value >>= 4;
  }
  return out;
}
