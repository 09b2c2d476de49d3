// Where SDL is built without X11 (macOS) no window is an X11 window: the one image SDL sets is
// the icon.
#include "platform/sdl/display/x11_icon.h"

namespace platform::sdl {

void set_x11_icons(SDL_Window*) {}

}  // namespace platform::sdl
