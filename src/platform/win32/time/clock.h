// The backend's one clock, the performance counter in microseconds since the program was
// loaded, and the program's scheduler on it (time.cpp): waits, polls, frame pacing and the time
// stamps of tone changes all read it.
#pragma once

#include <cstdint>

#include "platform/common/scheduler.h"

namespace platform::win32 {

uint64_t clock_us();
Scheduler& scheduler();
// A replay played at once (--fast): the scheduler on its virtual clock; off, back on the
// machine's time.
void play_at_once(bool on);

}  // namespace platform::win32
