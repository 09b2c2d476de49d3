// The text of a run's messages, made as printf makes it, into a string as long as it needs: the
// C library's formatting, which every backend links already, in place of text put together a
// piece at a time.
#pragma once

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace platform::run {

[[gnu::format(printf, 1, 0)]] inline std::string vformat(const char* form, std::va_list args) {
  std::va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(nullptr, 0, form, measure);
  va_end(measure);
  std::string out(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  std::vsnprintf(out.data(), out.size() + 1, form, args);
  return out;
}

[[gnu::format(printf, 1, 2)]] inline std::string format(const char* form, ...) {
  std::va_list args;
  va_start(args, form);
  std::string out = vformat(form, args);
  va_end(args);
  return out;
}

}  // namespace platform::run
