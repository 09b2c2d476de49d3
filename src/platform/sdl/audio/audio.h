// The speaker: an SDL audio device at 48 kHz, mono, 16-bit, 10 ms buffers, playing the square
// wave of the current tone a fixed 30 ms behind the program. The device is opened and closed
// by a worker thread, so that a sound system that is slow or does not answer never holds up
// the game: tones made before the device is there are not heard. After a second of silence the
// device is closed (an open device costs time on every buffer even when silent) and the next
// tone opens it again. Without an audio device the game runs silently.
#pragma once

namespace platform::sdl {

// Starts the worker, which opens the device.
void audio_open();
// Lets the changes already made reach the output, then closes the device; waits for the audio
// side about 200 ms at most, and leaves it behind if it has not finished by then.
void audio_close();
// True once audio_close has left the audio side behind: it may be stuck in SDL, so the SDL
// audio subsystem must not be shut down (that would wait for it).
bool audio_abandoned();

}  // namespace platform::sdl
