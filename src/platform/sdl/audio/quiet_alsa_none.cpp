// Where there is no ALSA (macOS) SDL's audio goes through the system's own sound service,
// which writes nothing to standard error.
#include "platform/sdl/audio/quiet_alsa.h"

namespace platform::sdl {

void quiet_alsa() {}

}  // namespace platform::sdl
