// X errors that come back after the window is closed. SDL wakes its own event wait by sending
// the window a message over a second connection to the X server; the server may take that
// message after the window is gone (a loaded server serves one connection before the other),
// and the error comes back as the connection closes, where Xlib's default handler ends the
// process with status 1. Only that error is dropped; every other goes on to Xlib's handler.
#pragma once

#include <SDL.h>

namespace platform::sdl {

// Before SDL opens its X connections, so that SDL takes this handler for the one it restores
// and falls back on; nothing when libX11 is not there.
void x11_errors_install();
// Just before the window is destroyed: messages sent to it from now on are no fault.
void x11_window_closing(SDL_Window* window);

}  // namespace platform::sdl
