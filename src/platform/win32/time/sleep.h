// The one sleep of the backend: in the thread's message queue, so that input, the window and
// a quit request from the console end it at once.
#pragma once

#include <cstdint>

namespace platform::win32 {

// Sleeps until a message or a quit request arrives or the clock (clock_us) reaches `until`
// (NO_DEADLINE: no limit; without a window, a second at most), then handles every message
// waiting; returns at once when less than a millisecond is left.
void sleep_for_events(uint64_t until, bool wake_on_input);

}  // namespace platform::win32
