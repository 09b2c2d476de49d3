// The window's icon on X11 at every size it is drawn in. SDL gives a window one image; an X
// window can carry several in its _NET_WM_ICON property, and the desktop picks the size it
// shows in the title bar, the task switcher and the task bar.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Sets every size of the built-in icon on `window` when it is an X11 window; nothing otherwise.
void set_x11_icons(SDL_Window* window);

}  // namespace platform::sdl
