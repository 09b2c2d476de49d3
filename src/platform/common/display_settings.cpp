#include "platform/common/display_settings.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

constexpr int MAX_SCALE = 8;

bool is_one(const char* text) {
  return text != nullptr && std::strcmp(text, "1") == 0;
}

}  // namespace

int parse_scale(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  int n = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return 0;
    n = n * 10 + (*p - '0');
    if (n > MAX_SCALE) return 0;
  }
  return n;  // 0 for "0" as well: not a valid scale
}

Settings read_settings() {
  Settings s;
  s.fullscreen = is_one(std::getenv("DROPLINE_FULLSCREEN"));
  s.scale = parse_scale(std::getenv("DROPLINE_SCALE"));
  s.trace_startup = is_one(std::getenv("DROPLINE_TRACE_STARTUP"));
  return s;
}

}  // namespace platform
