// What a Wayland compositor offers, asked before SDL's video start-up touches it. SDL's Wayland
// driver crashes on a compositor without a seat (no pointer, no keyboard: a headless one), so
// the game asks first and falls back to X11, or says why it cannot show a window.
#pragma once

namespace platform::sdl {

enum class WaylandSeat {
  unreachable,  // no compositor answers (or libwayland-client is not there)
  missing,      // a compositor answers but offers no seat
  present,
};

// Connects as SDL would (WAYLAND_DISPLAY, or wayland-0 in XDG_RUNTIME_DIR), reads the
// compositor's globals once and disconnects.
WaylandSeat wayland_seat();

}  // namespace platform::sdl
