#include "platform/win32/time/clock.h"

#include <windows.h>

namespace platform::win32 {
namespace {

uint64_t read_counter() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<uint64_t>(c.QuadPart);
}

// Read while the program loads, before main.
const uint64_t load_time = read_counter();

}  // namespace

uint64_t clock_now() {
  return read_counter();
}

uint64_t clock_rate() {
  static const uint64_t rate = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<uint64_t>(f.QuadPart);
  }();
  return rate;
}

uint64_t ms_to_counts(uint64_t ms) {
  return ms * clock_rate() / 1000;
}

uint64_t us_to_counts(uint64_t us) {
  return us * clock_rate() / 1000000;
}

int counts_to_ms_up(uint64_t counts) {
  return static_cast<int>((counts * 1000 + clock_rate() - 1) / clock_rate());
}

uint64_t clock_start() {
  return load_time;
}

}  // namespace platform::win32
