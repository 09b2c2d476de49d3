// A record of the program's tone changes, kept when DROPLINE_TONE_LOG names a file: a line per
// change, "TIME HZ WAITED": its time stamp in ms since the epoch (the system clock, as it stood
// against the program's clock at the start), the pitch (0: stop), and the time in ms the
// program's thread has spent so far ready to run but waiting for a processor (-1 where the
// system does not say). The lines are written when the device is closed. The recorded-sound
// test reads them to tell a tone the machine held up from one the program got wrong.
#pragma once

#include <cstdint>

namespace platform::sdl {

void tone_log_open();
// On the program's thread, as the change is made.
void tone_log_write(uint64_t stamp, int hz);
void tone_log_close();

}  // namespace platform::sdl
