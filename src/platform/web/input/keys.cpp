#include "platform/web/input/keys.h"

#include "platform/platform.h"
#include "platform/web/input/key_code.h"

namespace platform::web {
namespace {

// As many keys as the PC's keyboard buffer held; further presses are dropped.
constexpr int KEY_QUEUE_SIZE = 15;

struct KeyQueue {
  int codes[KEY_QUEUE_SIZE] = {};
  int head = 0;
  int count = 0;
};

KeyQueue& key_queue() {
  static KeyQueue q;
  return q;
}

void push_key(int code) {
  KeyQueue& q = key_queue();
  if (q.count == KEY_QUEUE_SIZE) return;
  q.codes[(q.head + q.count) % KEY_QUEUE_SIZE] = code;
  q.count++;
}

}  // namespace

void on_key_event(const PageEvent& e) {
  const int code = key_code(static_cast<int>(e.a), static_cast<int>(e.b), static_cast<int>(e.c));
  if (code != 0) push_key(code);
}

}  // namespace platform::web

namespace platform {

bool key_waiting() {
  web::take_events();
  return web::key_queue().count > 0;
}

int read_key() {
  web::take_events();
  web::KeyQueue& q = web::key_queue();
  if (q.count == 0) return 0;
  const int code = q.codes[q.head];
  q.head = (q.head + 1) % web::KEY_QUEUE_SIZE;
  q.count--;
  return code;
}

}  // namespace platform
