// Showing the frame in the window: palette indices to colours, the hand pointer composed in
// while shown, sharp scaling into the viewport on the CPU, and the picture put on the window
// with SetDIBitsToDevice, the bars around it painted black. A frame is shown when the program
// waits or polls and something changed, at most about 60 times a second, so a step of the
// program is never shown half drawn; only drawing that goes on for long without a wait is
// shown while under way, so that the window stays live. DROPLINE_TRACE_STARTUP=1 reports on
// standard error when the first frame and the first drawn one were shown.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/common/viewport.h"

namespace platform::win32 {

constexpr uint64_t NOT_PENDING = UINT64_MAX;

void presenter_open(HWND window, bool square_pixels, bool trace_startup);
void presenter_close();
// The client area changed size (or went full screen): the viewport and buffers follow.
void layout_changed();
// The window's contents were lost (painted over, restored): show the frame again.
void window_needs_frame();
// Counts until a pending frame falls due (0: now), NOT_PENDING when nothing waits to be shown.
uint64_t present_due_in(uint64_t now);
// How long a present takes, in clock counts (the longest lately).
uint64_t present_cost();
// The program has waited or polled and is about to go on.
void program_rested();
// The rectangle of the client area, in pixels, that the frame is drawn in.
Rect frame_rect();

}  // namespace platform::win32
