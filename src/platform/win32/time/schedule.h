// The program's time on the backend's clock (common/schedule.h): the clock less the lateness
// of the last wait, or, while the program's idle polls run ahead of the clock, the time they
// stand for. Waits end and tone changes are stamped on it.
#pragma once

#include <cstdint>

namespace platform::win32 {

uint64_t program_time();
// The time the polls stand for while they run ahead of the clock, 0 when they do not.
uint64_t run_ahead_until();
void run_ahead_to(uint64_t t);
void end_run_ahead();

// A press that came while the program polls: reported by that poll even when the release
// came before the poll looked (time/poll.cpp).
void latch_press(unsigned button, int x, int y);
unsigned latched_buttons();

}  // namespace platform::win32
