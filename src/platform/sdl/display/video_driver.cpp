/*
 * Leaves the video driver to SDL, forces x11 or refuses to start. SDL_VIDEODRIVER is looked at
 * first, then the Wayland probe, then DISPLAY; a driver named there without Wayland skips the
 * probe.
 */
#include "platform/sdl/display/video_driver.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/display/wayland_probe.h"

namespace platform::sdl {
namespace {

bool is_set(const char* name) {
  const char* value = SDL_getenv(name);
  return value != nullptr && *value != '\0';
}

// A substring match that ignores case, so a list such as "x11,Wayland" counts as asking.
bool asked_for_wayland(const char* asked) {
  return asked != nullptr && SDL_strcasestr(asked, "wayland") != nullptr;
}

}  // namespace

std::string steer_video_driver() {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const bool by_name = asked_for_wayland(asked);
  if (asked != nullptr && *asked != '\0' && !by_name) return "";  // Wayland is not tried
  const WaylandSeat seat = wayland_seat();
  if (seat == WaylandSeat::present) return "";
  if (is_set("DISPLAY")) {
    // At a lower priority the hint would lose to SDL_VIDEODRIVER in the environment, and SDL would
    // still try Wayland.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    if (by_name) {
      std::fprintf(stderr, "dropline: %s; the window opens on X11 instead\n",
                   seat == WaylandSeat::missing ? "the Wayland compositor offers no seat"
                                                : "no Wayland compositor answers");
    }
    return "";
  }
  if (seat == WaylandSeat::missing) {
    return "the Wayland compositor offers no seat (no pointer or keyboard) and DISPLAY is not "
           "set";
  }
  return "";  // nothing answers: SDL's own start-up fails and says why
}

}  // namespace platform::sdl
