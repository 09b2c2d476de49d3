// The program's scheduler on Windows, over the thread's message queue (on its virtual clock for
// a replay played at once), and what the game's reads and waits need of it
// (common/scheduled_services).
#include "platform/common/scheduled_services.h"
#include "platform/platform.h"
#include "platform/win32/display/present.h"
#include "platform/win32/display/window.h"
#include "platform/win32/input/pointer.h"
#include "platform/win32/input/quit.h"
#include "platform/win32/time/clock.h"
#include "platform/win32/time/sleep.h"

namespace platform {
namespace {

constexpr uint64_t FRAMES_PER_SECOND = 60;

SchedulerBackend windows() {
  SchedulerBackend b;
  b.now = win32::clock_us;
  b.sleep_until = win32::sleep_for_events;
  b.take_events = win32::take_events;
  b.pending = win32::present_pending;
  b.present = win32::present_frame;
  b.buttons_down = win32::pointer_buttons_down;
  b.quit_requested = win32::quit_seen;
  b.key_waiting = keys_queued;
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
  scheduler().use_virtual_clock(on);
}

}  // namespace win32

const ScheduledMachine& scheduled_machine() {
  static const ScheduledMachine m{win32::scheduler, win32::take_events, win32::quit_seen};
  return m;
}

}  // namespace platform
