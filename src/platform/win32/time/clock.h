// The performance counter as the one clock of the backend: waits, frame pacing and the time
// stamps of tone changes all read it.
#pragma once

#include <cstdint>

namespace platform::win32 {

uint64_t clock_now();
uint64_t clock_rate();  // counts a second
uint64_t ms_to_counts(uint64_t ms);
uint64_t us_to_counts(uint64_t us);
// Whole milliseconds in `counts`, rounded up.
int counts_to_ms_up(uint64_t counts);
// Counter value when the program was loaded.
uint64_t clock_start();

}  // namespace platform::win32
