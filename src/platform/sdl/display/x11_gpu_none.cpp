// Where SDL is built without X11 (macOS) no window is on an X server: SDL's accelerated
// renderer is tried first, as everywhere else.
#include "platform/sdl/display/x11_gpu.h"

namespace platform::sdl {

bool x11_without_gpu(SDL_Window*) {
  return false;
}

}  // namespace platform::sdl
