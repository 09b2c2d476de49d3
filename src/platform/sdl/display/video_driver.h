// The window system SDL's video start-up is pointed at. SDL tries X11 first and Wayland where
// X11 is not there (or where SDL_VIDEODRIVER=wayland asks for it); a Wayland compositor it
// cannot use is kept from it: the game then falls back to X11 where DISPLAY is set.
#pragma once

#include <string>

namespace platform::sdl {

// Before SDL's video start-up. Empty when SDL may start; otherwise why no window can be shown
// (one line for standard error). A fallback it takes is noted on standard error when the
// player asked for Wayland by name.
std::string steer_video_driver();

}  // namespace platform::sdl
