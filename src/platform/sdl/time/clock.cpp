#include "platform/sdl/time/clock.h"

#include <SDL.h>

namespace platform::sdl {
namespace {

// Read while the program loads, before main.
const uint64_t load_time = SDL_GetPerformanceCounter();

}  // namespace

uint64_t clock_now() {
  return SDL_GetPerformanceCounter();
}

uint64_t clock_rate() {
  static const uint64_t rate = SDL_GetPerformanceFrequency();
  return rate;
}

uint64_t ms_to_counts(uint64_t ms) {
  return ms * clock_rate() / 1000;
}

double counts_to_ms(uint64_t counts) {
  return static_cast<double>(counts) * 1000.0 / static_cast<double>(clock_rate());
}

uint64_t clock_start() {
  return load_time;
}

}  // namespace platform::sdl
