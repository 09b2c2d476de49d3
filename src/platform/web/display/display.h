// Showing the frame on the page: a canvas of 640 x 350 that the frame's colours are put on,
// shown at 4:3 as large as the page allows, sharply scaled, with black bars. The frame is put
// only when the program waits and something changed (the frame, the palette, the pointer).
#pragma once

#include <cstdint>

#include "platform/common/viewport.h"

namespace platform::web {

// The page changed size (or went full screen): the picture is laid out anew at the next wait.
void layout_changed();
// The frame pixel under a position in the page's device pixels (may be off the frame).
Point page_to_frame(double x, double y);
// Puts the frame on the canvas when it changed since it was last put.
void present_if_changed();
// How many frames have been put so far.
uint64_t frames_put();

}  // namespace platform::web
