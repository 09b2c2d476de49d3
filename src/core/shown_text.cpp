/*
 * Escapes the text one byte at a time; the limit counts input bytes, so 40 of them can grow to 160
 * characters before the "...".
 */
#include "core/shown_text.h"

#include <cstdio>

std::string shown_text(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size() && i < MAX_SHOWN_BYTES; ++i) {
    // Where char is signed, 0xE9 would be negative and print as FFFFFFE9; unsigned gives \xE9.
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      shown += "\\\\";
    } else if (byte >= 0x20 && byte <= 0x7E) {
      shown += static_cast<char>(byte);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    }
  }
  return text.size() > MAX_SHOWN_BYTES ? shown + "..." : shown;
}
