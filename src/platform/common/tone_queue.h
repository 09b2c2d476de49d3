// Tone changes on their way from the program to the audio callback: each carries the clock
// time at which the program made it. A short lock keeps the two threads apart.
#pragma once

#include <cstdint>
#include <mutex>

namespace platform {

struct ToneChange {
  uint64_t at;  // clock counts
  int hz;       // 0: silent
};

constexpr int TONE_QUEUE_SIZE = 256;

struct ToneQueue {
  std::mutex lock;
  ToneChange items[TONE_QUEUE_SIZE] = {};
  int head = 0;
  int count = 0;
};

// Appends a change; when the queue is full (the audio has stalled) the oldest is dropped, so
// the latest state always gets through.
void tone_queue_push(ToneQueue& q, ToneChange change);
// Removes, in order, up to max changes made before the time limit; returns how many.
int tone_queue_take_before(ToneQueue& q, uint64_t limit, ToneChange* out, int max);
bool tone_queue_empty(ToneQueue& q);
// The time of the oldest change waiting; UINT64_MAX when there is none.
uint64_t tone_queue_next_time(ToneQueue& q);
void tone_queue_clear(ToneQueue& q);

}  // namespace platform
