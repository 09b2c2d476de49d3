// Where there is neither X11 nor Wayland (macOS) SDL has one window system and starts it
// unsteered; DISPLAY there may name an X server SDL was not built for.
#include "platform/sdl/display/video_driver.h"

namespace platform::sdl {

std::string steer_video_driver() {
  return "";
}

}  // namespace platform::sdl
