#include "platform/web/time/clock.h"

#include <emscripten/emscripten.h>

namespace platform::web {
namespace {

// Read while the program loads, before main.
const uint64_t load_time = clock_us();

}  // namespace

uint64_t clock_us() {
  return page_ms_to_us(emscripten_get_now());
}

uint64_t clock_start_us() {
  return load_time;
}

uint64_t page_ms_to_us(double ms) {
  return ms > 0 ? static_cast<uint64_t>(ms * 1000.0) : 0;
}

}  // namespace platform::web
