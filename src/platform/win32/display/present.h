// Showing the frame in the window: palette indices to colours, the hand pointer composed in
// while shown, sharp scaling into the viewport on the CPU, and the picture put on the window
// with SetDIBitsToDevice, the bars around it painted black. A present shows only what changed
// since the last one (common/changed_area: the parts scaled again, the picture put through a
// clip of them); a change of layout, an exposure or the first present shows the whole window,
// bars and all. When a frame is shown is the scheduler's decision (common/scheduler.h): when the
// program waits or polls, at most 60 times a second. DROPLINE_TRACE_STARTUP=1 reports on
// standard error when the first frame and the first drawn one were shown.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/common/scheduler.h"
#include "platform/common/viewport.h"

namespace platform::win32 {

void presenter_open(HWND window, bool square_pixels, bool trace_startup);
void presenter_close();
// The client area changed size (or went full screen): the viewport and buffers follow.
void layout_changed();
// The window's contents were lost (painted over, restored): show the frame again.
void window_needs_frame();
// What the window lacks of the frame (nothing while it is minimised).
FramePending present_pending();
// Shows the frame now; hold_palette: with the palette last shown.
void present_frame(bool hold_palette);
// The rectangle of the client area, in pixels, that the frame is drawn in.
Rect frame_rect();

}  // namespace platform::win32
