// The page's clock (performance.now()) in whole microseconds, and the program's scheduler on it
// (time/time.cpp): waits, the pointer's pace, the time stamps of events and of tone changes all
// read it.
#pragma once

#include <cstdint>

#include "platform/common/scheduler.h"

namespace platform::web {

uint64_t clock_us();
// A time of the page's events (milliseconds, as an event's timeStamp) on this clock.
uint64_t page_ms_to_us(double ms);
Scheduler& scheduler();
// Puts the scheduler on its virtual clock (a replay played at once) or back on the page's: on
// it, the program gives the page its turn for a moment every so often and never sleeps longer.
void use_virtual_clock(bool on);

}  // namespace platform::web
