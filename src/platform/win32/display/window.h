// The desktop window the 640 x 350 screen lives in: resizable, titled "Dropline", with the
// player's piece for its icon, its client area at three quarters of the desktop height in 4:3
// (or at N times with DROPLINE_SCALE=N, lowered to what fits the work area), never smaller than
// 320 x 240, full screen on its monitor with F11 or Alt+Enter (DROPLINE_FULLSCREEN=1 starts
// so). Settings not understood go to standard error, a line each.
#pragma once

#include <windows.h>

#include "platform/common/viewport.h"

namespace platform::win32 {

bool window_open();
HWND window_handle();
// Handles every message waiting in the thread's queue, looking at most once a millisecond
// (common/event_look.h).
void take_events();
// The same, at once: after a sleep that a message may have ended.
void take_events_now();
// The frame pixel under client position (x, y).
Point client_to_frame(int x, int y);
// A replay's window stays open at its end, showing the last frame, until the player closes it
// (the window, Ctrl+Q, or Ctrl+C, Ctrl+Break or the console closed); then it closes. Nothing
// when no replay kept it open.
void hold_replay_end();

}  // namespace platform::win32
