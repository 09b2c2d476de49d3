// A record of the program's tone changes, kept when DROPLINE_TONE_LOG names a file: a line per
// change, "TIME HZ WAITED": its time stamp in ms on the backend's clock (SDL's performance
// counter: on Linux the raw monotonic clock, which other processes can read), the pitch (0: stop),
// and the time in ms the program's thread has spent so far ready to run but waiting for a processor
// (-1 where the system does not say). The recorded-sound test reads it to tell a tone the
// machine held up (the thread, or the X server it waited for, was not run) from one the
// program got wrong.
#pragma once

#include <cstdint>

namespace platform::sdl {

void tone_log_open();
// On the program's thread, as the change is made.
void tone_log_write(uint64_t stamp, int hz);
void tone_log_close();

}  // namespace platform::sdl
