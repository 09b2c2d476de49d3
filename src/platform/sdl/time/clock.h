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
// The time the program's schedule has reached: the clock less the lateness of the last wait,
// or, while the program's idle polls run ahead of the clock, the time they stand for. Waits
// end and tone changes are stamped on it (time.cpp).
uint64_t program_time();
// The program's polls have stood for the time up to t (when that is past the clock they run
// ahead of it); a wait, or a poll that ends the loop, catches up with the clock.
void run_ahead_to(uint64_t t);
void end_run_ahead();
// The time the polls stand for while they run ahead, 0 when they do not.
uint64_t run_ahead_until();
// How far the program's schedule has slipped since this was last asked: the time by which
// waits ended later than they could make up for (beyond the lateness program_time takes
// back), in clock counts. The tone log reads it at each change.
uint64_t take_schedule_slip();

}  // namespace platform::sdl
