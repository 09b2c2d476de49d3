// The time the machine has held the program up while it had work to do. Outside its sleeps the
// program's thread should be running: the clock less the processor time the thread was given
// is time it spent ready to run with no processor, or with its processor taken by the host of
// a virtual machine (whose time the system does not count as the thread's). The tone log
// reads it at each change. Sleeps are marked as they begin and end, and may nest; they are
// timed only once the measure is started (while there is a tone log), so that a program with no
// log spends nothing on it.
#pragma once

namespace platform::sdl {

void held_start();
void sleep_begins();
void sleep_ends();
// Since the program started, in ms.
double held_while_working_ms();

}  // namespace platform::sdl
