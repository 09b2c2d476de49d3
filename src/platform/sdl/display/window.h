// The desktop window the 640 x 350 screen lives in: opened resizable, titled "Dropline", with
// the player's piece for its icon, at three quarters of the desktop height in 4:3 (or at N
// times with DROPLINE_SCALE=N, lowered to what fits the desktop), never smaller than 320 x 240,
// full screen on the desktop with F11 or Alt+Enter. Settings not understood and the reason
// there is no display go to standard error, a line each.
#pragma once

#include "platform/common/viewport.h"

namespace platform::sdl {

bool window_open();
void toggle_fullscreen();

struct Size {
  int w, h;
};
// The largest width and height among the displays, in pixels (0 x 0 when none is known): no
// picture needs a texture larger than that.
Size largest_display();
// A window larger than every display (a window manager's or a tool's resize) is shrunk to the
// largest display, so that nothing drawn for it (the renderer's surface) outgrows the screens.
void keep_within_displays();
// The frame pixel under window position (x, y).
Point window_to_frame(int x, int y);

// A replay's window stays open at its end, showing the last frame, until the player closes it
// (the window, Ctrl+Q, SIGINT or SIGTERM); then it closes. Nothing when no replay held it.
extern bool replay_end_held;
void hold_replay_end();

}  // namespace platform::sdl
