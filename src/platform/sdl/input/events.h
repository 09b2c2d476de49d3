// The window's event queue. Every wait of the program drains it, so the window stays live and
// the pointer, the keys and a quit request are up to date when the program looks.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Handles every event that has arrived; nothing when no window is open.
void take_events();
// Sleeps until an event comes or the clock (clock_us) reaches `until` (NO_DEADLINE: no limit;
// without a window, a second at most), then handles every event; returns at once when less
// than a millisecond is left. Every event ends the sleep, input or not.
void sleep_for_events(uint64_t until, bool wake_on_input);

}  // namespace platform::sdl
