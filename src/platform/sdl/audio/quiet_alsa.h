// Keeps the ALSA library from writing its own error lines to standard error.
#pragma once

namespace platform::sdl {

// Call before SDL looks for an audio device.
void quiet_alsa();

}  // namespace platform::sdl
