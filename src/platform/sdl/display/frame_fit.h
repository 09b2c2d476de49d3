// The window kept whole on the desktop once the window manager has framed it. Before the
// window is shown its frame (title bar, borders) is not known, so the size chosen then fits
// the desktop's usable area without it; this looks again with the frame.
#pragma once

#include <SDL.h>

#include "platform/common/display_settings.h"

namespace platform::sdl {

// Once the frame is known (the window manager sets it after the window is mapped, and SDL
// tells it with a window event), once only: a scale whose window and frame do not fit the
// usable area is lowered once more, with a note on standard error; a default window that does
// not fit is made smaller, 4:3 still; a frame that reaches past the usable area is moved
// inside it, centred. Nothing in full screen.
void keep_frame_on_desktop(SDL_Window* window, const Settings& s);
// At every window event until the frame has been looked at.
void frame_fit_on_window_event();

}  // namespace platform::sdl
