#include "platform/common/tone_queue.h"

namespace platform {
namespace {

constexpr uint64_t SIZE = TONE_QUEUE_SIZE;

ToneSlot& slot_of(ToneQueue& q, uint64_t n) {
  return q.slots[n % SIZE];
}

// Reads change n, if its slot still holds it whole; false when it has been written over
// (or is being written over) meanwhile.
bool read_change(ToneQueue& q, uint64_t n, ToneChange& out) {
  ToneSlot& slot = slot_of(q, n);
  if (slot.sequence.load(std::memory_order_acquire) != 2 * n + 2) return false;
  out.at = slot.at.load(std::memory_order_relaxed);
  out.hz = slot.hz.load(std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_acquire);
  return slot.sequence.load(std::memory_order_relaxed) == 2 * n + 2;
}

// The number of the oldest change still in the ring, from `taken` on: the putter writes over
// the oldest ones when the ring is full.
uint64_t oldest_kept(ToneQueue& q) {
  const uint64_t put = q.put.load(std::memory_order_acquire);
  const uint64_t taken = q.taken.load(std::memory_order_relaxed);
  return put - taken > SIZE ? put - SIZE : taken;
}

// The oldest change waiting, into `out`; false when none is waiting. Changes written over
// meanwhile are skipped.
bool peek(ToneQueue& q, ToneChange& out) {
  for (;;) {
    const uint64_t n = oldest_kept(q);
    q.taken.store(n, std::memory_order_relaxed);
    if (n == q.put.load(std::memory_order_acquire)) return false;
    if (read_change(q, n, out)) return true;
  }
}

}  // namespace

void tone_queue_push(ToneQueue& q, ToneChange change) {
  const uint64_t n = q.put.load(std::memory_order_relaxed);
  ToneSlot& slot = slot_of(q, n);
  slot.sequence.store(2 * n + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  slot.at.store(change.at, std::memory_order_relaxed);
  slot.hz.store(change.hz, std::memory_order_relaxed);
  slot.sequence.store(2 * n + 2, std::memory_order_release);
  q.put.store(n + 1, std::memory_order_release);
}

int tone_queue_take_before(ToneQueue& q, uint64_t limit, ToneChange* out, int max) {
  int count = 0;
  ToneChange change{};
  while (count < max && peek(q, change) && change.at < limit) {
    out[count++] = change;
    q.taken.fetch_add(1, std::memory_order_relaxed);
  }
  return count;
}

bool tone_queue_empty(const ToneQueue& q) {
  return q.taken.load(std::memory_order_acquire) == q.put.load(std::memory_order_acquire);
}

uint64_t tone_queue_next_time(ToneQueue& q) {
  ToneChange change{};
  return peek(q, change) ? change.at : UINT64_MAX;
}

void tone_queue_clear(ToneQueue& q) {
  q.taken.store(q.put.load(std::memory_order_acquire), std::memory_order_release);
}

}  // namespace platform
