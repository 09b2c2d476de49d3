/*
 * Measures time from a counter reading taken at load, so the clock starts near zero.
 */
#include "platform/win32/time/clock.h"

#include <windows.h>

#include "platform/common/counter_clock.h"

namespace platform::win32 {
namespace {

uint64_t read_counter() {
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<uint64_t>(c.QuadPart);
}

uint64_t counter_rate() {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<uint64_t>(f.QuadPart);
}

// Read while the program loads, before main.
const uint64_t load_time = read_counter();

}  // namespace

uint64_t clock_us() {
  // The rate is fixed while the system runs, so one query serves; at 10 MHz, 25,000 counts are
  // 2,500 us.
  static const uint64_t rate = counter_rate();
  return counter_us(read_counter() - load_time, rate);
}

}  // namespace platform::win32
