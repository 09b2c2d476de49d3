// Watching for the pointer's leave of the window (WM_MOUSELEAVE), so that the game's hand goes
// when the pointer goes. Windows tells a leave as it happens; Wine finds one by looking where
// the pointer is, on a timer of the hover time, and each look wakes the program and costs some
// ten calls to its server and one to the X server. So the watch asks for a hover as well: once
// the pointer has rested for the system's hover time, the watch looks only every
// RESTING_LOOK_MS; its next move brings the brisk looks back. A pointer that moves out of the
// window passes through it first, so its leave is seen at the brisk pace; one that jumps out
// from rest (a tablet, a tool) is seen at most RESTING_LOOK_MS late under Wine.
#pragma once

#include <windows.h>

namespace platform::win32 {

constexpr DWORD RESTING_LOOK_MS = 5000;

// WM_MOUSEMOVE at client position `at`: watched from now on, briskly if the pointer moved.
void leave_watch_moved(HWND window, POINT at);
// WM_MOUSEHOVER: the pointer rests; the watch slows down.
void leave_watch_rested(HWND window);
// WM_MOUSELEAVE: the watch has ended.
void leave_watch_ended();

}  // namespace platform::win32
