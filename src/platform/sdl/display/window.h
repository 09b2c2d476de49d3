// The desktop window the 640 x 350 screen lives in: opened resizable, titled "Dropline", with
// the player's piece for its icon, at three quarters of the desktop height in 4:3 (or at N
// times with DROPLINE_SCALE=N, lowered to what fits the desktop), never smaller than 320 x 240,
// full screen on the desktop with F11 or Alt+Enter. Settings not understood and the reason
// there is no display go to standard error, a line each; a display lost while the game runs
// ends it (end_if_display_lost).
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
// A frame is on the screen. After the first, what start-up left until then is done: the
// system's pointer is hidden (until then the window shows nothing it could cover), and the
// speaker starts, whose try of the audio device brings up SDL's audio side, its threads and
// the sound server's connection, none of which that frame needs.
void frame_shown();

// A display that goes away while the game runs is a failure, not a quit: the game ends at once
// with status 1 and one line on standard error that says so, and writes no closing text (a
// quit asked for, by the window's close, Ctrl+Q or a signal, ends it with status 0 and the
// closing text). On X11 Xlib's own handler ends the game so ("X connection to :0 broken").
// On Wayland SDL tells a broken connection to the compositor as a quit: at every quit event
// this asks the connection, and ends the game when it has broken. Windows has no display that
// can go away in this sense: its window system lives as long as the session the game runs in,
// and ending the session ends the game first (as a page's canvas goes only with the page).
void end_if_display_lost();

// A replay's window stays open at its end, showing the last frame, until the player closes it
// (the window, Ctrl+Q, SIGINT or SIGTERM); then it closes. Nothing when no replay held it.
extern bool replay_end_held;
void hold_replay_end();

}  // namespace platform::sdl
