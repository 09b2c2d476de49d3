/*
 * Turns each input byte into one, two or four characters, appended in order.
 */
#include "core/shown_text.h"

#include "core/number_text.h"

std::string shown_text(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < MAX_SHOWN_BYTES; ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte <= 0x7E) {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x";
      shown += hex_text(byte, 2, HexLetters::UPPER).view();
    }
  }
  // The limit counts input bytes, so 40 unprintable ones give 160 characters before the dots.
  return text.size() > MAX_SHOWN_BYTES ? shown + "..." : shown;
}
