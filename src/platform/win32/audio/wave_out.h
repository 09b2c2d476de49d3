// One opening of the waveOut stream, on the speaker's worker thread: the buffers, primed with
// silence, then each refilled from the tone timeline as the system hands it back.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <atomic>
#include <cstdint>

#include "platform/common/square_wave.h"
#include "platform/common/tone_queue.h"
#include "platform/common/tone_timeline.h"

namespace platform::win32 {

constexpr int SAMPLE_RATE = 48000;
constexpr int BUFFER_SAMPLES = 480;  // 10 ms
constexpr int BUFFERS = 10;
constexpr uint64_t LATENCY_MS = 120;

struct Stream {
  HWAVEOUT device = nullptr;
  HANDLE done = nullptr;  // set by the system as each buffer has been played
  WAVEHDR headers[BUFFERS] = {};
  int16_t samples[BUFFERS][BUFFER_SAMPLES] = {};
  int next = 0;  // the buffer handed back first
  ToneTimeline timeline;
  SquareWave wave;
  int64_t silent_samples = 0;  // in a row, with no change waiting
};

// False when no device could be opened. The stream plays a latency behind the program, and
// further behind by the time the opening took after the first change waiting in q, so that
// the tone that opened it is heard whole.
bool stream_open(Stream& s, ToneQueue& q);
// Refills every buffer played since the last call from the queue's changes; waits for the
// next one to be played at most timeout_ms first.
void stream_feed(Stream& s, ToneQueue& q, DWORD timeout_ms);
// True after ms of silence with nothing waiting.
bool stream_silent_for(const Stream& s, const ToneQueue& q, int ms);
void stream_close(Stream& s);

}  // namespace platform::win32
