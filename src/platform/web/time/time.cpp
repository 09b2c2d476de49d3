// The timer services: waits that give the page its turn, and the calendar time.
#include <algorithm>
#include <ctime>

#include "platform/common/schedule.h"
#include "platform/platform.h"
#include "platform/web/input/events.h"
#include "platform/web/page.h"
#include "platform/web/time/clock.h"

namespace platform {
namespace {

// A wait up to this late is taken back from the next one and from the stamps of tone changes
// (program_time_us): the page's timers often fire a millisecond or a few late. The time the
// backend spends handing a tone to the page (absorb_backend_time) is taken back too: the page
// may pause it for a garbage collection.
constexpr uint64_t MAX_LAG_US = 10000;

Schedule& schedule() {
  static Schedule s{MAX_LAG_US};
  return s;
}

// The page's timers count whole milliseconds; the part of a wait below one is spun.
constexpr uint64_t SLEEP_STEP_US = 1000;

// The page's figures of lateness: the latest a wait has ended, and how many waits ended later
// than a wait can absorb (each of those lengthens the tone it held).
void note_lateness(uint64_t late) {
  static uint64_t latest = 0;
  static double beyond = 0;
  if (late > latest) {
    latest = late;
    web_figure("latest-wait-ms", static_cast<double>(latest) / 1000.0);
  }
  if (late > MAX_LAG_US) web_figure("waits-late-beyond-10-ms", ++beyond);
}

}  // namespace

namespace web {
uint64_t program_time_us() {
  return schedule_time(schedule(), clock_us());
}

void absorb_backend_time(uint64_t us) {
  schedule_absorb(schedule(), us);
}

void run_ahead_to(uint64_t t) {
  schedule().ahead = t;
}

void end_run_ahead() {
  schedule().ahead = 0;
}

uint64_t run_ahead_until() {
  return schedule().ahead;
}

uint64_t take_schedule_slip() {
  return schedule_take_slip(schedule());
}
}  // namespace web

// Sleeps while at least a millisecond is left, woken early only by the page closing, then spins
// to the deadline. After a quit request the program must reach its next poll without waiting.
void wait_ms(int ms) {
  if (ms <= 0) return;
  const uint64_t deadline = web::program_time_us() + static_cast<uint64_t>(ms) * 1000;
  web::take_events();
  for (;;) {
    if (quit_requested()) return;
    const uint64_t now = web::clock_us();
    if (now + SLEEP_STEP_US > deadline) break;
    web::rest(static_cast<double>((deadline - now) / SLEEP_STEP_US), false);
  }
  while (web::clock_us() < deadline) {
  }
  const uint64_t now = web::clock_us();
  schedule_wait_ended(schedule(), deadline, now);
  note_lateness(now - deadline);
}

void wait_seconds(int seconds) {
  for (int i = 0; i < seconds; ++i) wait_ms(1000);
}

int64_t calendar_seconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform
