// The speaker on Windows: the speaker's worker (common/speaker_worker) over a waveOut stream
// (wave_out.h). Without an audio device the game runs silently.
#pragma once

namespace platform::win32 {

// Starts the worker, which tries the stream at once.
void speaker_open();
// Lets the changes already made reach the output, then closes the stream; waits for the worker
// 200 ms at most, and leaves it behind if it has not finished by then.
void speaker_close();

}  // namespace platform::win32
