#include "platform/common/tone_queue.h"

#include <cstdint>

namespace platform {

void tone_queue_push(ToneQueue& q, ToneChange change) {
  std::lock_guard<std::mutex> hold(q.lock);
  if (q.count == TONE_QUEUE_SIZE) {
    q.head = (q.head + 1) % TONE_QUEUE_SIZE;
    q.count--;
  }
  q.items[(q.head + q.count) % TONE_QUEUE_SIZE] = change;
  q.count++;
}

int tone_queue_take_before(ToneQueue& q, uint64_t limit, ToneChange* out, int max) {
  std::lock_guard<std::mutex> hold(q.lock);
  int taken = 0;
  while (taken < max && q.count > 0 && q.items[q.head].at < limit) {
    out[taken++] = q.items[q.head];
    q.head = (q.head + 1) % TONE_QUEUE_SIZE;
    q.count--;
  }
  return taken;
}

bool tone_queue_empty(ToneQueue& q) {
  std::lock_guard<std::mutex> hold(q.lock);
  return q.count == 0;
}

uint64_t tone_queue_next_time(ToneQueue& q) {
  std::lock_guard<std::mutex> hold(q.lock);
  return q.count == 0 ? UINT64_MAX : q.items[q.head].at;
}

void tone_queue_clear(ToneQueue& q) {
  std::lock_guard<std::mutex> hold(q.lock);
  q.head = 0;
  q.count = 0;
}

}  // namespace platform
