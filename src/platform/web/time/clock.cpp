/*
 * Turns page milliseconds into whole microseconds, dropping fractions: 1.2345 becomes 1234,
 * negatives 0.
 */
#include "platform/web/time/clock.h"

#include <emscripten/emscripten.h>

namespace platform::web {
uint64_t clock_us() {
  return page_ms_to_us(emscripten_get_now());
}

uint64_t page_ms_to_us(double ms) {
  return ms > 0 ? static_cast<uint64_t>(ms * 1000.0) : 0;
}

}  // namespace platform::web
