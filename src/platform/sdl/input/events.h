// The window's event queue. Every wait of the program drains it, so the window stays live and
// the pointer, the keys and a quit request are up to date when the program looks.
#pragma once

namespace platform::sdl {

// Handles every event that has arrived; nothing when no window is open.
void pump_events();
// Waits up to timeout_ms for an event (sleeping when no window is open), then handles all.
void wait_for_events(int timeout_ms);

}  // namespace platform::sdl
