#include "platform/web/input/keys.h"

#include "platform/common/key_queue.h"
#include "platform/platform.h"
#include "platform/web/input/key_code.h"

namespace platform::web {

void on_key_event(const PageEvent& e) {
  const int code = key_code(static_cast<int>(e.a), static_cast<int>(e.b), static_cast<int>(e.c));
  if (code != 0) key_queue_push(key_queue(), code);
}

}  // namespace platform::web

namespace platform {

bool web::keys_queued() {
  return key_queue().count > 0;
}

bool key_waiting() {
  web::take_events();
  return key_queue().count > 0;
}

int read_key() {
  web::take_events();
  return key_queue_pop(key_queue());
}

}  // namespace platform
