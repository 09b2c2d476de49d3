// The window's icon: the player's piece, drawn at build time by the game's own drawing (the
// icon tool writes the pixels as a generated source), so the desktop shows the same icon in
// the window's title bar and task switcher as in its menus.
#pragma once

#include <SDL.h>

namespace platform::sdl {

struct IconImage {
  int width, height;
  const unsigned char* rgba;  // width x height pixels of 4 bytes (R, G, B, A), top row first
};
// Generated: the icon at each size a task bar or title bar may want, smallest first, and the
// largest of them alone.
extern const IconImage window_icons[];
extern const int window_icon_count;
extern const IconImage window_icon;

// Gives the window its icon: on X11 at every size, elsewhere the largest.
void set_window_icon(SDL_Window* window);

}  // namespace platform::sdl
