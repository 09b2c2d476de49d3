#include "platform/sdl/time/clock.h"

#include <SDL.h>

#include "platform/common/counter_clock.h"

namespace platform::sdl {
namespace {

// Read while the program loads, before main.
const uint64_t load_time = SDL_GetPerformanceCounter();

}  // namespace

uint64_t clock_us() {
  static const uint64_t rate = SDL_GetPerformanceFrequency();
  return counter_us(SDL_GetPerformanceCounter() - load_time, rate);
}

}  // namespace platform::sdl
