// Where SDL is built without Wayland (macOS) there is no compositor to ask and no connection
// to it that can break.
#include "platform/sdl/display/wayland_probe.h"

namespace platform::sdl {

WaylandSeat wayland_seat() {
  return WaylandSeat::unreachable;
}

bool wayland_connection_broken(SDL_Window*) {
  return false;
}

}  // namespace platform::sdl
