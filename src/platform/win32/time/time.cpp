// The timer services on Windows: the program's scheduler over the thread's message queue (on its
// virtual clock for a replay played at once), and the calendar time.
#include <ctime>

#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/win32/display/present.h"
#include "platform/win32/display/window.h"
#include "platform/win32/input/keys.h"
#include "platform/win32/input/pointer.h"
#include "platform/win32/input/quit.h"
#include "platform/win32/time/clock.h"
#include "platform/win32/time/sleep.h"

namespace platform {
namespace {

constexpr uint64_t FRAMES_PER_SECOND = 60;

bool at_once = false;

SchedulerBackend windows() {
  SchedulerBackend b;
  b.now = win32::clock_us;
  b.sleep_until = win32::sleep_for_messages;
  b.take_events = win32::pump_messages;
  b.pending = win32::present_pending;
  b.present = win32::present_frame;
  b.buttons_down = win32::pointer_buttons_down;
  b.quit_requested = win32::quit_seen;
  b.key_waiting = win32::keys_queued;
  b.frame_interval_us = 1000000 / FRAMES_PER_SECOND;
  b.presents_while_busy = true;
  return b;
}

}  // namespace

namespace win32 {

Scheduler& scheduler() {
  static Scheduler s{windows()};
  return s;
}

void play_at_once(bool on) {
  at_once = on;
  scheduler().use_virtual_clock(on);
}

bool playing_at_once() {
  return at_once;
}

}  // namespace win32

void wait_ms(int ms) {
  if (ms <= 0) return;
  run::waited(static_cast<uint64_t>(ms));
  win32::scheduler().wait(static_cast<uint64_t>(ms) * 1000);
}

void wait_seconds(int seconds) {
  for (int i = 0; i < seconds; ++i) wait_ms(1000);
}

int64_t calendar_seconds() {
  return run::calendar_seconds(static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace platform
