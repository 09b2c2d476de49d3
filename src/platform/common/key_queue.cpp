/*
 * Keeps key codes in a ring: head is the oldest, and head + count, wrapped, the next free slot.
 */
#include "platform/common/key_queue.h"

namespace platform {

KeyQueue& key_queue() {
  static KeyQueue q;
  return q;
}

void key_queue_push(KeyQueue& q, int code) {
  if (q.count == KEY_QUEUE_SIZE) return;
  // With head 13 and count 4 the code goes into slot 2.
  q.codes[(q.head + q.count) % KEY_QUEUE_SIZE] = code;
  q.count++;
}

int key_queue_pop(KeyQueue& q) {
  if (q.count == 0) return 0;
  const int code = q.codes[q.head];
  q.head = (q.head + 1) % KEY_QUEUE_SIZE;
  q.count--;
  return code;
}

}  // namespace platform
