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
extern const IconImage window_icon;  // generated

void set_window_icon(SDL_Window* window);

}  // namespace platform::sdl
