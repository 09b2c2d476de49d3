// The timer services in the page: the program's scheduler over the page's sleep, and the
// calendar time.
#include <ctime>

#include "platform/platform.h"
#include "platform/web/display/display.h"
#include "platform/web/input/events.h"
#include "platform/web/input/keys.h"
#include "platform/web/input/pointer.h"
#include "platform/web/time/clock.h"

namespace platform {
namespace {

// The browser shows a canvas at its own pace: the frame is put whenever it is due.
SchedulerBackend page() {
  SchedulerBackend b;
  b.now = web::clock_us;
  b.sleep_until = web::rest_until;
  b.take_events = web::take_events;
  b.pending = web::present_pending;
  b.present = web::present_frame;
  b.buttons_down = web::pointer_buttons_down;
  b.quit_requested = quit_requested;
  b.key_waiting = web::keys_queued;
  return b;
}

}  // namespace

namespace web {
Scheduler& scheduler() {
  static Scheduler s{page()};
  return s;
}
}  // namespace web

void wait_ms(int ms) {
  if (ms > 0) web::scheduler().wait(static_cast<uint64_t>(ms) * 1000);
}

void wait_seconds(int seconds) {
  for (int i = 0; i < seconds; ++i) wait_ms(1000);
}

int64_t calendar_seconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform
