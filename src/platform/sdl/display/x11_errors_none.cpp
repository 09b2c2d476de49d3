// Where SDL is built without X11 (macOS) it opens no X connection, so no X error can come back.
#include "platform/sdl/display/x11_errors.h"

namespace platform::sdl {

void x11_errors_install() {}

void x11_window_closing(SDL_Window*) {}

}  // namespace platform::sdl
