// Tone changes on their way from the program to the audio callback: each carries the clock
// time at which the program made it. One thread puts changes in, one takes them out, and
// neither ever waits for the other: a program that had to wait while the audio thread was
// held up would hold its tone that much longer. Any thread may ask whether changes are waiting.
#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

struct ToneChange {
  uint64_t at;  // clock counts
  int hz;       // 0: silent
};

constexpr int TONE_QUEUE_SIZE = 256;

// A ring in which every change has a number, counting from 0. A slot holds change n at
// sequence 2n + 2 once written (2n + 1 while it is being written), so that the taker can tell
// a change it may read from one being written over.
struct ToneSlot {
  std::atomic<uint64_t> sequence{0};
  std::atomic<uint64_t> at{0};
  std::atomic<int> hz{0};
};

struct ToneQueue {
  ToneSlot slots[TONE_QUEUE_SIZE];
  std::atomic<uint64_t> put{0};    // the number of the next change put in
  std::atomic<uint64_t> taken{0};  // the number of the next change to take
};

// Appends a change; when the queue is full (the audio has stalled) the oldest is written
// over, so the latest state always gets through.
void tone_queue_push(ToneQueue& q, ToneChange change);
// Removes, in order, up to max changes made before the time limit; returns how many.
int tone_queue_take_before(ToneQueue& q, uint64_t limit, ToneChange* out, int max);
bool tone_queue_empty(const ToneQueue& q);
// The time of the oldest change waiting; UINT64_MAX when there is none. On the taking thread.
uint64_t tone_queue_next_time(ToneQueue& q);
// Drops every change waiting. On the taking thread, or while no thread takes.
void tone_queue_clear(ToneQueue& q);

}  // namespace platform
