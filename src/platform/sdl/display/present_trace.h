// Reports of what is presented, on standard error, for measurements and tests:
// DROPLINE_TRACE_STARTUP=1 gives the time of the first frame and of the first with anything
// drawn, and ends the start-up's steps (runtime/startup_trace) with the first screen's drawing
// and its present; DROPLINE_TRACE_PRESENTS=1 gives a line for each frame presented: its time, its
// palette and how many pixels show each palette index, pointer included.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform::sdl {

struct PresentTrace {
  bool startup = false;
  bool each = false;
  unsigned presents = 0;
  bool drawn_seen = false;
};

PresentTrace make_present_trace(bool startup);
// A frame was presented: begun `begun` and shown `shown` microseconds after the program was
// loaded; drawn: the program had drawn into it. The start-up lines give the time it was shown,
// the line of each present the time it was begun (the moment it fell due).
void trace_present(PresentTrace& t, uint64_t begun, uint64_t shown, bool drawn,
                   const uint8_t (*pixels)[SCREEN_W], const uint8_t* palette);

}  // namespace platform::sdl
