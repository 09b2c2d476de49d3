// The performance counter as the one clock of the backend: waits, frame pacing and the
// time stamps of tone changes all read it.
#pragma once

#include <cstdint>

namespace platform::sdl {

uint64_t clock_now();
uint64_t clock_rate();  // counts a second
uint64_t ms_to_counts(uint64_t ms);
double counts_to_ms(uint64_t counts);
// Counter value when the program was loaded.
uint64_t clock_start();
// The clock less the lateness of the last wait: the time the program's schedule has reached.
// Tone changes are stamped with it (sdl_time.cpp).
uint64_t program_time();

}  // namespace platform::sdl
