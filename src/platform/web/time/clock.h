// The page's clock (performance.now()) in whole microseconds: waits, the pointer's pace, the
// time stamps of events and of tone changes all read it.
#pragma once

#include <cstdint>

namespace platform::web {

uint64_t clock_us();
// Clock value when the program was loaded.
uint64_t clock_start_us();
// A time of the page's events (milliseconds, as an event's timeStamp) on this clock.
uint64_t page_ms_to_us(double ms);
// The clock less the lateness of the last wait: the time the program's schedule has reached.
// Tone changes are stamped with it (time/time.cpp).
uint64_t program_time_us();
// Time the backend spent on the program's behalf outside any wait (handing a tone change to the
// page): it is taken off the program's time as a wait's lateness is, so it lengthens no tone.
void absorb_backend_time(uint64_t us);

}  // namespace platform::web
