// The speaker: a waveOut stream at 48 kHz, mono, 16-bit, in 10 ms buffers, playing the square
// wave of the current tone a fixed latency behind the program on the shared tone timeline. A
// worker thread opens and closes the stream, so that a sound system that is slow never holds
// up the game; each opening is primed with silence before the first tone, which the system
// would otherwise cut short. After a second of silence the stream is closed (an open stream
// costs time even when silent) and the next tone opens it again. Without an audio device the
// game runs silently.
#pragma once

namespace platform::win32 {

void speaker_open();
// Lets the changes already made reach the output, then closes the stream; waits for the
// worker 300 ms at most, and leaves it behind if it has not finished by then.
void speaker_close();

}  // namespace platform::win32
