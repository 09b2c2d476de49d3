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
constexpr uint64_t NOT_PENDING = UINT64_MAX;
// Microseconds until a changed frame is due to be put (0: now), NOT_PENDING when nothing
// changed. A change outside the program (the pointer, the layout) is due at once; one the
// program made while its polls ran ahead is due when the clock reaches their time.
uint64_t present_due_in(uint64_t now);
// Puts the frame on the canvas when a change is due.
void present_if_changed();

}  // namespace platform::web
