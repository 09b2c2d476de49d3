// Showing the frame on the page: a canvas of 640 x 350 that the frame's colours are put on,
// shown at 4:3 as large as the page allows, sharply scaled, with black bars. The frame is put
// when the program waits or polls and something changed (the frame, the palette, the
// pointer), as the scheduler decides (common/scheduler.h).
#pragma once

#include <cstdint>

#include "platform/common/scheduler.h"
#include "platform/common/viewport.h"

namespace platform::web {

// The page changed size (or went full screen): the picture is laid out anew at the next wait.
void layout_changed();
// The frame pixel under a position in the page's device pixels (may be off the frame).
Point page_to_frame(double x, double y);
// What the canvas lacks of the frame (the scheduler decides when to put it).
FramePending present_pending();
// Puts the frame on the canvas; hold_palette: with the palette last put.
void present_frame(bool hold_palette);

}  // namespace platform::web
