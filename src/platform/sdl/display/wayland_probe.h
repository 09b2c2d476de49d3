// What libwayland-client tells of the Wayland compositor: what it offers, asked before SDL's
// video start-up touches it, and whether SDL's connection to it has broken since. SDL's
// Wayland driver crashes on a compositor without a seat (no pointer, no keyboard: a headless
// one), so the game asks first and falls back to X11, or says why it cannot show a window.
// SDL tells a broken connection (the compositor gone) as a quit, so the game asks which it is.
#pragma once

#include <SDL.h>

namespace platform::sdl {

enum class WaylandSeat {
  unreachable,  // no compositor answers (or libwayland-client is not there)
  missing,      // a compositor answers but offers no seat
  present,
};

// Connects as SDL would (WAYLAND_DISPLAY, or wayland-0 in XDG_RUNTIME_DIR), reads the
// compositor's globals once and disconnects.
WaylandSeat wayland_seat();

// True when `window` is on Wayland and SDL's connection to the compositor has failed (it went
// away, or it ended the connection): nothing more can be shown or read there.
bool wayland_connection_broken(SDL_Window* window);

}  // namespace platform::sdl
