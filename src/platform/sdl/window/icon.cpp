#include "platform/sdl/window/icon.h"

namespace platform::sdl {

void set_window_icon(SDL_Window* window) {
  const IconImage& icon = window_icon;
  // SDL only reads the pixels (the surface does not own them); the icon is copied into the
  // window's property before the surface goes.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(icon.rgba), icon.width,
                                         icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace platform::sdl
