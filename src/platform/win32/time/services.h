// What the program's schedule (its waits and its polls) needs of the backend, and no more: a
// clock, a sleep that ends early on any event, a present of the frame when one is due, and the
// buttons down. Each is one small function of its own service.
#pragma once

#include <cstdint>

namespace platform::win32 {

// time/clock.cpp
uint64_t clock_now();
// time/sleep.cpp: sleeps until the clock reaches `deadline` or a message or a quit request
// arrives, then handles every message waiting.
void sleep_until_event_or(uint64_t deadline);
// display/present.cpp: shows the frame when something changed and a frame is due.
void present_if_due();
// pointer/pointer.cpp: the buttons the game sees down, latched presses included.
unsigned buttons_down();

}  // namespace platform::win32
