// A record of the program's tone changes, kept when DROPLINE_TONE_LOG names a file: a line per
// change, "TIME HZ BEFORE AFTER SLIP CPU HELD": its time stamp in ms since the epoch (the system
// clock, as it stood against the program's clock at the start), the pitch (0: stop), the time
// in ms the program's thread had spent so far ready to run but waiting for a processor, read
// just before the stamp was taken and again once the change is queued and the line made (-1
// where the system does not say), how far in ms the waits since the last change ended later than
// the program could make up for (a sleeper the system woke late), the processor the thread ran on
// (-1: not known), and the time in ms the program has been held so far while it had work to do
// (time/held.h). A tone lasts from one stamp to the next, so the thread was held up while it was
// made by no more than the AFTER of its last line less the BEFORE of its first (a wait for a
// processor that comes between a stamp and its line is not lost to the tone it lengthens),
// and its waits slipped by the SLIPs of the lines after its first. The lines are written when
// the device is closed. The recorded-sound test reads them to tell a tone the machine held up
// from one the program got wrong.
#pragma once

#include <cstdint>

namespace platform::sdl {

void tone_log_open();
// On the program's thread: the time waited so far, read just before a change is stamped (-1
// when there is no log), then the change with it.
double tone_log_waited();
void tone_log_write(uint64_t stamp, int hz, double waited_before);
void tone_log_close();

}  // namespace platform::sdl
