// The page's clock (performance.now()) in whole microseconds: waits, the pointer's pace, the
// time stamps of events and of tone changes all read it.
#pragma once

#include <cstdint>

namespace platform::web {

uint64_t clock_us();
// A time of the page's events (milliseconds, as an event's timeStamp) on this clock.
uint64_t page_ms_to_us(double ms);
// The time the program's schedule has reached: the clock less the lateness of the last wait,
// or, while the program's idle polls run ahead of the clock, the time they stand for. Waits
// end and tone changes are stamped on it (time/time.cpp).
uint64_t program_time_us();
// The program's polls have stood for the time up to t (when that is past the clock they run
// ahead of it); a wait, or a poll that ends the loop, catches up with the clock.
void run_ahead_to(uint64_t t);
void end_run_ahead();
// The time the polls stand for while they run ahead, 0 when they do not.
uint64_t run_ahead_until();
// How far the program's schedule has slipped since this was last asked: the time by which
// waits ended later than they could make up for (beyond the lateness program_time_us takes
// back), in microseconds. The test's record of tone changes reads it at each change.
uint64_t take_schedule_slip();
// Time the backend spent on the program's behalf outside any wait (handing a tone change to the
// page): it is taken off the program's time as a wait's lateness is, so it lengthens no tone.
void absorb_backend_time(uint64_t us);

}  // namespace platform::web
