// The SDL audio device of the speaker: opened and closed by the audio worker only, since both
// may block for as long as the sound system takes to answer.
#pragma once

#include "platform/sdl/audio/speaker.h"

namespace platform::sdl {

// Opens the default device and starts it playing the queue, the first buffer at the first
// change waiting. False when there is no device.
bool device_open(Speaker& s);
// True, and from now on the callback plays nothing, when the output has been silent for at
// least `ms` with no change waiting; then the device may be closed without cutting a sound.
bool device_hush_if_silent(Speaker& s, int ms);
// True when the open device has stopped for good (its sound server went away): it is then
// closed, and opened again at the next tone.
bool device_lost(const Speaker& s);
void device_close(Speaker& s);

}  // namespace platform::sdl
