// The timer services: precise millisecond waits that keep the window live, and the calendar
// time.
#include <windows.h>

#include <ctime>

#include "platform/common/schedule.h"
#include "platform/platform.h"
#include "platform/win32/display/present.h"
#include "platform/win32/display/window.h"
#include "platform/win32/time/clock.h"
#include "platform/win32/time/schedule.h"
#include "platform/win32/time/services.h"

namespace platform {
namespace {

// Below this much time left the wait stops sleeping in the message queue and yields until the
// deadline, since a sleep may overshoot by a millisecond or two.
constexpr uint64_t TAIL_US = 2000;
// Time a present must leave to spare before the end of a wait.
constexpr uint64_t PRESENT_MARGIN_US = 4000;
// A wait up to this late is taken back from the next one and from the stamps of tone changes.
constexpr uint64_t MAX_LAG_US = 10000;

Schedule& schedule() {
  static Schedule s{win32::us_to_counts(MAX_LAG_US)};
  return s;
}

// Sleeps into the message queue until the tail, showing frames that fall due meanwhile while
// there is ample time for them (twice what one took lately, and some).
void sleep_to_tail(uint64_t deadline) {
  const uint64_t tail = win32::us_to_counts(TAIL_US);
  for (;;) {
    const uint64_t margin =
        tail + win32::us_to_counts(PRESENT_MARGIN_US) + 2 * win32::present_cost();
    if (win32::clock_now() + margin < deadline) win32::present_if_due();
    const uint64_t now = win32::clock_now();
    if (now + tail >= deadline) return;
    uint64_t until = deadline - tail;
    const uint64_t due = win32::present_due_in(now);
    if (due != win32::NOT_PENDING && now + due < until) until = now + due;
    win32::sleep_until_event_or(until);
  }
}

}  // namespace

namespace win32 {

uint64_t program_time() {
  return schedule_time(schedule(), clock_now());
}

uint64_t run_ahead_until() {
  return schedule().ahead;
}

void run_ahead_to(uint64_t t) {
  schedule().ahead = t;
}

void end_run_ahead() {
  schedule().ahead = 0;
}

}  // namespace win32

void wait_ms(int ms) {
  if (ms <= 0) return;
  const uint64_t deadline = win32::program_time() + win32::ms_to_counts(static_cast<uint64_t>(ms));
  win32::pump_messages();
  sleep_to_tail(deadline);
  while (win32::clock_now() < deadline) SwitchToThread();
  schedule_wait_ended(schedule(), deadline, win32::clock_now());
  win32::program_rested();
}

void wait_seconds(int seconds) {
  for (int i = 0; i < seconds; ++i) wait_ms(1000);
}

int64_t calendar_seconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform
