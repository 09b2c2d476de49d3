/*
 * Walks the pattern twice by one rule, first to total the length, then to fill a string of exactly
 * that size.
 */
#include "core/filled_text.h"

#include <cstring>

std::string filled_text(const char* pattern, std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  const std::string_view* next = pieces.begin();
  for (const char* p = pattern; *p != '\0'; ++p) {
    size += *p == '#' && next != pieces.end() ? (next++)->size() : 1;
  }
  std::string text(size, '\0');
  char* out = text.data();
  next = pieces.begin();
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p == '#' && next != pieces.end()) {
      // An empty piece may have a null data(), which memcpy must not get.
      if (!next->empty()) std::memcpy(out, next->data(), next->size());
      out += (next++)->size();
    } else {
      *out++ = *p;
    }
  }
  return text;
}
