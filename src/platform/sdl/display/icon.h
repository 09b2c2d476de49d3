// The window's icon: the player's piece, drawn at build time by the game's own drawing (the
// icon tool writes the pixels as a generated source), so the desktop shows the same icon in
// the window's title bar and task switcher as in its menus.
#pragma once

#include <SDL.h>

#include "platform/common/window_icon.h"

namespace platform::sdl {

// Gives the window its icon: on X11 at every size, elsewhere the largest.
void set_window_icon(SDL_Window* window);

}  // namespace platform::sdl
