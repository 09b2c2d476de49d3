#include "platform/common/tone_timeline.h"

#include <algorithm>

namespace platform {
namespace {

// While silent the stream is put back in step when it has fallen this far behind (more
// latency, harmless below this) or got this far ahead (less room before changes come late).
constexpr int64_t SILENT_BEHIND_MS = 20;
constexpr int64_t SILENT_AHEAD_MS = 5;
// Catching up never shortens a silence below this, so that sounds stay apart.
constexpr int64_t SHORTEST_SILENCE_MS = 20;
// The first buffer of a device reaches back this far for a change made while the device was
// opening, so that the first tone is heard whole, only a little later.
constexpr int64_t START_REACH_MS = 100;
// A stream this far behind the clock was not slowed by a busy machine: the program (and the
// thread that asks for samples) was stopped, by SIGSTOP or Ctrl+Z. What it has not played is
// stale, and the stream takes up the program's time again.
constexpr int64_t STALE_MS = 1000;
// Changes taken in one buffer; any more wait for the next.
constexpr int MAX_CHANGES = 64;

// a * b / c, rounded down, without overflow for the clock and sample values used here.
uint64_t scale(uint64_t a, uint64_t b, uint64_t c) {
  return a / c * b + a % c * b / c;
}

// The same, rounded up.
uint64_t scale_up(uint64_t a, uint64_t b, uint64_t c) {
  return a / c * b + (a % c * b + c - 1) / c;
}

int64_t ms_in_counts(const ToneTimeline& t, int64_t ms) {
  return ms * static_cast<int64_t>(t.clock_rate) / 1000;
}

// The next sample stands for clock time `time` from now on.
void anchor(ToneTimeline& t, uint64_t time) {
  t.anchor_sample = t.next_sample;
  t.anchor_time = time;
  t.anchored = true;
}

// Where the first buffer starts: a latency behind the clock, or earlier at the first change
// waiting, so that a tone started while the device was opening is not cut short.
void start(ToneTimeline& t, uint64_t in_step, uint64_t next_change) {
  const uint64_t reach = in_step - static_cast<uint64_t>(ms_in_counts(t, START_REACH_MS));
  anchor(t, std::clamp(next_change, reach, in_step));
}

// In a silence the stream skips ahead towards its place, but never closer than the shortest
// silence to the next change, so that only the silence is shortened and every sound keeps its
// length.
void catch_up(ToneTimeline& t, uint64_t in_step, uint64_t next_change) {
  const uint64_t gap = static_cast<uint64_t>(ms_in_counts(t, SHORTEST_SILENCE_MS));
  const uint64_t target = std::min(in_step, next_change < gap ? 0 : next_change - gap);
  if (target > time_at(t, t.next_sample)) anchor(t, target);
}

}  // namespace

ToneTimeline make_timeline(int rate, uint64_t clock_rate, uint64_t latency_ms) {
  ToneTimeline t;
  t.rate = rate;
  t.clock_rate = clock_rate;
  t.latency = latency_ms * clock_rate / 1000;
  return t;
}

int64_t sample_at(const ToneTimeline& t, uint64_t time) {
  const uint64_t r = static_cast<uint64_t>(t.rate);
  if (time >= t.anchor_time) {
    return t.anchor_sample + static_cast<int64_t>(scale(time - t.anchor_time, r, t.clock_rate));
  }
  return t.anchor_sample - 1 - static_cast<int64_t>(scale(t.anchor_time - time, r, t.clock_rate));
}

// The first clock time whose sample is `sample`, so that a change made at that time is taken
// with the buffer that starts there and not one buffer late.
uint64_t time_at(const ToneTimeline& t, int64_t sample) {
  const uint64_t r = static_cast<uint64_t>(t.rate);
  if (sample >= t.anchor_sample) {
    return t.anchor_time +
           scale_up(static_cast<uint64_t>(sample - t.anchor_sample), t.clock_rate, r);
  }
  return t.anchor_time - scale(static_cast<uint64_t>(t.anchor_sample - sample), t.clock_rate, r);
}

void timeline_follow(ToneTimeline& t, uint64_t now, int n, bool silent, uint64_t next_change) {
  const uint64_t in_step = now - t.latency;
  if (!t.anchored) {
    start(t, in_step, next_change);
    return;
  }
  // Positive: the stream is behind where the latency puts it; negative: ahead.
  const int64_t drift = static_cast<int64_t>(in_step - time_at(t, t.next_sample));
  const int64_t buffer = static_cast<int64_t>(
      scale(static_cast<uint64_t>(n), t.clock_rate, static_cast<uint64_t>(t.rate)));
  if (-drift > static_cast<int64_t>(t.latency) - buffer) {
    anchor(t, in_step);  // changes made now would land in samples already played
  } else if (drift > ms_in_counts(t, STALE_MS)) {
    anchor(t, in_step);  // back from a stop: the changes made before now take effect at once
  } else if (silent && drift < -ms_in_counts(t, SILENT_AHEAD_MS)) {
    anchor(t, in_step);
  } else if (silent && drift > ms_in_counts(t, SILENT_BEHIND_MS)) {
    catch_up(t, in_step, next_change);
  }
}

void render_tones(ToneTimeline& t, SquareWave& wave, ToneQueue& q, int16_t* out, int n,
                  uint64_t now) {
  timeline_follow(t, now, n, wave.hz == 0, tone_queue_next_time(q));
  const int64_t first = t.next_sample;
  ToneChange changes[MAX_CHANGES];
  const int count = tone_queue_take_before(q, time_at(t, first + n), changes, MAX_CHANGES);
  int pos = 0;
  for (int i = 0; i < count; ++i) {
    const int64_t at = sample_at(t, changes[i].at) - first;
    const int idx = static_cast<int>(std::clamp<int64_t>(at, pos, n));
    square_wave_render(wave, out + pos, idx - pos, t.rate);
    wave.hz = changes[i].hz;
    pos = idx;
  }
  square_wave_render(wave, out + pos, n - pos, t.rate);
  t.next_sample = first + n;
}

}  // namespace platform
