// The program's scheduler on the desktop, over the window's event queue, and what the game's
// reads and waits need of it (common/scheduled_services).
#include "platform/common/scheduled_services.h"
#include "platform/platform.h"
#include "platform/sdl/display/present.h"
#include "platform/sdl/input/events.h"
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
  b.take_events = sdl::take_events;
  b.pending = sdl::present_pending;
  b.present = sdl::present_frame;
  b.buttons_down = sdl::pointer_buttons_down;
  b.quit_requested = sdl::quit_seen;
  b.key_waiting = keys_queued;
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

const ScheduledMachine& scheduled_machine() {
  static const ScheduledMachine m{sdl::scheduler, sdl::take_events, sdl::quit_seen};
  return m;
}

}  // namespace platform
