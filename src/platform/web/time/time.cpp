// The program's scheduler in the page, over the page's sleep, and what the game's reads and
// waits need of it (common/scheduled_services).
#include "platform/common/scheduled_services.h"
#include "platform/platform.h"
#include "platform/web/display/display.h"
#include "platform/web/input/events.h"
#include "platform/web/input/pointer.h"
#include "platform/web/input/quit.h"
#include "platform/web/time/clock.h"

namespace platform {
namespace {

// The scheduler runs on its virtual clock (a replay played at once).
bool virtual_clock = false;

// On the virtual clock the scheduler sleeps only to give the page its turn, for a moment, so
// every such sleep gives it one, however short; otherwise it sleeps on the page's clock.
void rest(uint64_t until, bool wake_on_input) {
  if (virtual_clock) return web::give_turn();
  web::rest_until(until, wake_on_input);
}

// The browser shows a canvas at its own pace: the frame is put whenever it is due.
SchedulerBackend page() {
  SchedulerBackend b;
  b.now = web::clock_us;
  b.sleep_until = rest;
  b.take_events = web::take_events;
  b.pending = web::present_pending;
  b.present = web::present_frame;
  b.buttons_down = web::pointer_buttons_down;
  b.quit_requested = web::quit_seen;
  b.key_waiting = keys_queued;
  return b;
}

}  // namespace

namespace web {
Scheduler& scheduler() {
  static Scheduler s{page()};
  return s;
}

void use_virtual_clock(bool on) {
  virtual_clock = on;
  scheduler().use_virtual_clock(on);
}
}  // namespace web

const ScheduledMachine& scheduled_machine() {
  static const ScheduledMachine m{web::scheduler, web::take_events, web::quit_seen};
  return m;
}

}  // namespace platform
