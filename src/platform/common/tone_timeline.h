// Placing tone changes in the sample stream at their time. Sample k of the output stands for
// clock time anchor_time + (k - anchor_sample) / rate, and the stream is played a fixed latency
// behind the program, so a change made at time t lands at the sample for t and each tone
// lasts exactly as long as the program held it.
#pragma once

#include <cstdint>

#include "platform/common/square_wave.h"
#include "platform/common/tone_queue.h"

namespace platform {

struct ToneTimeline {
  int rate = 48000;         // samples a second
  uint64_t clock_rate = 1;  // clock counts a second
  uint64_t latency = 0;     // clock counts between a change and its sound
  bool anchored = false;
  int64_t anchor_sample = 0;
  uint64_t anchor_time = 0;
  int64_t next_sample = 0;  // first sample of the next buffer
};

ToneTimeline make_timeline(int rate, uint64_t clock_rate, uint64_t latency_ms);
int64_t sample_at(const ToneTimeline& t, uint64_t time);
uint64_t time_at(const ToneTimeline& t, int64_t sample);

// Keeps the stream a latency behind the clock; next_change is the time of the first change
// waiting (UINT64_MAX: none). The device's clock drifts against ours and a device may stall:
// the stream is put back in step only while it is silent, by shortening the silence, so no
// sound's length changes, unless it has got so far ahead that changes would land late, or so
// far behind (a second) that the program must have been stopped, when what is stale is dropped.
// The first buffer starts at a change made while the device was opening, if there is one.
void timeline_follow(ToneTimeline& t, uint64_t now, int n, bool silent, uint64_t next_change);

// The next n samples of the output, asked for at clock time now: the wave, changed at the
// sample of each change taken from the queue.
void render_tones(ToneTimeline& t, SquareWave& wave, ToneQueue& q, int16_t* out, int n,
                  uint64_t now);

}  // namespace platform
