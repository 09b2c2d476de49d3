// The speaker: the page's audio context plays the square wave of the current tone, rendered by
// the speaker's worklet (audio/speaker_module.cpp) at 48 kHz, a fixed 50 ms behind the program.
// Each tone change carries the program's time, mapped here to the frame of the context it sounds
// at, so each tone lasts exactly as long as the program held it. Browsers let a page sound
// only after a press: the context is made once the first frame shows and starts at the first
// press; it is suspended after a second of silence and resumed at the next tone (audio/speaker.js).
#pragma once

namespace platform::web {

void audio_open();
void audio_close();

}  // namespace platform::web
