// The keyboard buffer every backend fills from its key events: first in, first out, and as
// many keys as the PC's keyboard buffer held; further presses are dropped.
#pragma once

namespace platform {

constexpr int KEY_QUEUE_SIZE = 15;

struct KeyQueue {
  int codes[KEY_QUEUE_SIZE] = {};
  int head = 0;
  int count = 0;
};

// The program's one buffer.
KeyQueue& key_queue();
// Adds the key at the end, or drops it when the buffer is full.
void key_queue_push(KeyQueue& q, int code);
// The oldest key, taken out; 0 when the buffer is empty.
int key_queue_pop(KeyQueue& q);

}  // namespace platform
