// The speaker on the desktop: the speaker's worker (common/speaker_worker) over an SDL audio
// device (device.h). Without an audio device the game runs silently.
#pragma once

namespace platform::sdl {

// Starts the worker, which tries the device at once.
void audio_open();
// Lets the changes already made reach the output, then closes the device; waits for the audio
// side 200 ms at most, and leaves it behind if it has not finished by then.
void audio_close();
// True once audio_close has left the audio side behind: it may be stuck in SDL, so the SDL
// audio subsystem must not be shut down (that would wait for it).
bool audio_abandoned();

}  // namespace platform::sdl
