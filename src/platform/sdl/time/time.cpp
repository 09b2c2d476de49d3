// The timer services: precise millisecond waits that keep the window live, and the calendar
// time.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/common/schedule.h"
#include "platform/platform.h"
#include "platform/sdl/input/events.h"
#include "platform/sdl/time/clock.h"
#include "platform/sdl/time/held.h"
#include "platform/sdl/window/present.h"

namespace platform {
namespace {

// Below this much time left the wait stops handling events and only sleeps and spins.
constexpr uint64_t TAIL_US = 3000;
// The last stretch is spun, since a sleep may overshoot by this much on a busy machine.
constexpr uint64_t SPIN_US = 1500;
// Time a present must leave to spare before the end of a wait.
constexpr uint64_t PRESENT_MARGIN_US = 4000;

// A wait up to this late is taken back from the next one and from the stamps of tone changes
// (program_time): the machine sometimes wakes a sleeper a few milliseconds late.
constexpr uint64_t MAX_LAG_US = 10000;

uint64_t us_to_counts(uint64_t us) {
  return us * sdl::clock_rate() / 1000000;
}

uint64_t counts_to_whole_ms(uint64_t counts) {
  return counts * 1000 / sdl::clock_rate();
}

Schedule& schedule() {
  static Schedule s{us_to_counts(MAX_LAG_US)};
  return s;
}

// Whole milliseconds to sleep now (at least 1): not into the tail by more than a millisecond,
// and no later than a frame that falls due meanwhile.
int sleep_budget_ms(uint64_t now, uint64_t deadline) {
  uint64_t ms = counts_to_whole_ms(deadline - now - us_to_counts(TAIL_US));
  const uint64_t due = sdl::present_due_in(now);
  if (due != sdl::NOT_PENDING) ms = std::min(ms, counts_to_whole_ms(due));
  return static_cast<int>(std::clamp<uint64_t>(ms, 1, 1000));
}

void finish_wait(uint64_t deadline) {
  uint64_t now = sdl::clock_now();
  if (now + us_to_counts(SPIN_US) < deadline) {
    const uint64_t us = (deadline - now) * 1000000 / sdl::clock_rate() - SPIN_US;
    std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
  while (sdl::clock_now() < deadline) {
  }
}

}  // namespace

namespace sdl {
uint64_t program_time() {
  return schedule_time(schedule(), clock_now());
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
}  // namespace sdl

void wait_ms(int ms) {
  if (ms <= 0) return;
  sdl::sleep_begins();
  const uint64_t deadline = sdl::program_time() + sdl::ms_to_counts(static_cast<uint64_t>(ms));
  sdl::pump_events();
  for (;;) {
    // A frame is shown only while there is ample time for it (twice what one took lately, and
    // some), so that the wait does not run long even when a present is slower than before.
    if (sdl::clock_now() + us_to_counts(TAIL_US + PRESENT_MARGIN_US) + 2 * sdl::present_cost() <
        deadline) {
      sdl::present_if_due();
    }
    const uint64_t now = sdl::clock_now();
    if (now + us_to_counts(TAIL_US) >= deadline) break;
    sdl::wait_for_events(sleep_budget_ms(now, deadline));
  }
  finish_wait(deadline);
  schedule_wait_ended(schedule(), deadline, sdl::clock_now());
  sdl::sleep_ends();
  sdl::program_rested();
}

void wait_seconds(int seconds) {
  for (int i = 0; i < seconds; ++i) wait_ms(1000);
}

int64_t calendar_seconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace platform
