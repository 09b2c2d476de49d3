// The timer services on the desktop: the program's scheduler over the window's event queue,
// and the calendar time.
#include <ctime>

#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/sdl/display/present.h"
#include "platform/sdl/input/events.h"
#include "platform/sdl/input/keys.h"
#include "platform/sdl/input/pointer.h"
#include "platform/sdl/input/quit.h"
#include "platform/sdl/time/clock.h"

namespace platform {
namespace {

constexpr uint64_t FRAMES_PER_SECOND = 60;

SchedulerBackend desktop() {
  SchedulerBackend b;
  b.now = sdl::clock_us;
  b.sleep_until = sdl::sleep_for_events;
  b.take_events = sdl::pump_events;
  b.pending = sdl::present_pending;
  b.present = sdl::present_frame;
  b.buttons_down = sdl::pointer_buttons_down;
  b.quit_requested = sdl::quit_seen;
  b.key_waiting = sdl::keys_queued;
  b.frame_interval_us = 1000000 / FRAMES_PER_SECOND;
  b.presents_while_busy = true;
  return b;
}

}  // namespace

namespace sdl {
Scheduler& scheduler() {
  static Scheduler s{desktop()};
  return s;
}
}  // namespace sdl

void wait_ms(int ms) {
  if (ms <= 0) return;
  run::waited(static_cast<uint64_t>(ms));
  sdl::scheduler().wait(static_cast<uint64_t>(ms) * 1000);
}

void wait_seconds(int seconds) {
  for (int i = 0; i < seconds; ++i) wait_ms(1000);
}

int64_t calendar_seconds() {
  return run::calendar_seconds(static_cast<int64_t>(std::time(nullptr)));
}

}  // namespace platform
