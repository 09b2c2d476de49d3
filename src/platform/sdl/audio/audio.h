// The speaker: an SDL audio device at 48 kHz, mono, 16-bit, 10 ms buffers, playing the square
// wave of the current tone a fixed 30 ms behind the program. Without an audio device the game
// runs silently.
#pragma once

namespace platform::sdl {

void audio_open();
// Lets the changes already made reach the output (briefly), then closes the device.
void audio_close();

}  // namespace platform::sdl
