#include "platform/sdl/display/icon.h"

#include "platform/sdl/display/x11_icon.h"

namespace platform::sdl {

void set_window_icon(SDL_Window* window) {
  const IconImage& icon = largest_window_icon();
  // SDL only reads the pixels (the surface does not own them) and copies them before the
  // surface goes.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon.rgba), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  set_x11_icons(window);
}

}  // namespace platform::sdl
