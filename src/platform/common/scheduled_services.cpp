#include "platform/common/scheduled_services.h"

#include <ctime>

#include "platform/common/key_queue.h"
#include "platform/common/run_session.h"
#include "platform/platform.h"

namespace platform {

bool keys_queued() {
  return key_queue().count > 0;
}

// A replay's poll waits as the recorded one did and shows the hand where the run had it.
PointerState pointer_read() {
  Scheduler& s = scheduled_machine().scheduler();
  if (run::replaying()) return run::pointer_read(s.replay_poll(run::replay_pointer()));
  return run::pointer_read(s.poll());
}

bool key_waiting() {
  scheduled_machine().take_events();
  scheduled_machine().scheduler().present_if_due();
  return run::key_waiting(keys_queued());
}

// A replay's keys are the recorded ones: the keys typed meanwhile stay in the buffer.
int read_key() {
  scheduled_machine().take_events();
  return run::read_key(run::replaying() ? 0 : key_queue_pop(key_queue()));
}

bool quit_requested() {
  return run::quit_requested(scheduled_machine().quit_seen());
}

void wait_ms(int ms) {
  if (ms <= 0) return;
  run::waited(static_cast<uint64_t>(ms));
  scheduled_machine().scheduler().wait(static_cast<uint64_t>(ms) * 1000);
}

void wait_seconds(int seconds) {
  for (int i = 0; i < seconds; ++i) wait_ms(1000);
}

int64_t calendar_seconds() {
  return run::calendar_seconds(static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace platform
