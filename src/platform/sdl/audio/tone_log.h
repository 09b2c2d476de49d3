// A record of the program's tone changes, kept when DROPLINE_TONE_LOG names a file: a line per
// change, "TIME HZ": its time stamp in ms since the epoch (the system clock, as it stood against
// the program's clock at the start) and the pitch (0: stop). The lines are written when the
// device is closed.
#pragma once

#include <cstdint>

namespace platform::sdl {

void tone_log_open();
void tone_log_write(uint64_t stamp, int hz);
void tone_log_close();

}  // namespace platform::sdl
