#include "platform/sdl/time/clock.h"

#include <SDL.h>

namespace platform::sdl {
namespace {

// Read while the program loads, before main.
const uint64_t load_time = SDL_GetPerformanceCounter();

}  // namespace

uint64_t clock_us() {
  static const uint64_t rate = SDL_GetPerformanceFrequency();
  const uint64_t counts = SDL_GetPerformanceCounter() - load_time;
  return counts / rate * 1000000 + counts % rate * 1000000 / rate;
}

}  // namespace platform::sdl
