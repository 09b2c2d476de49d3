// The scheduler on a simulated backend: a clock that moves a microsecond each time it is read
// and jumps when the program sleeps, scripted presses, presents that take a scripted time.
#include "platform/common/scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/common/pointer_state.h"

namespace {

using platform::FramePending;
using platform::NO_DEADLINE;
using platform::Scheduler;

constexpr uint64_t MS = 1000;
constexpr uint64_t T0 = 5000 * MS;

// A button goes down at `down` and up at `up`.
struct Press {
  uint64_t down, up;
};

struct Machine {
  uint64_t clock = T0;
  uint64_t oversleep = 0;  // every timed sleep ends this much late
  std::vector<Press> presses;
  size_t handled = 0;  // presses and releases handled so far
  unsigned buttons = 0;
  bool drawn = false;  // the program changed the frame
  int palette = 0, shown_palette = 0;
  bool pointer_moved = false;           // a change from outside the program
  std::vector<uint64_t> present_costs;  // the cost of each present in turn; then 1 ms
  std::vector<uint64_t> presents;       // when each began
  bool quit = false;
  unsigned timed_sleeps = 0;
  unsigned endless_sleeps = 0;  // sleeps with no deadline
  Scheduler* scheduler = nullptr;
};

Machine m;

uint64_t now() {
  return m.clock++;
}

// The next press or release not yet handled, if it came no later than `until`: handled, with
// the clock moved on to it.
bool next_event(uint64_t until) {
  if (m.handled >= 2 * m.presses.size()) return false;
  const Press& p = m.presses[m.handled / 2];
  const bool down = m.handled % 2 == 0;
  const uint64_t at = down ? p.down : p.up;
  if (at > until) return false;
  ++m.handled;
  m.clock = std::max(m.clock, at);
  m.buttons = down ? 1 : 0;
  if (down) m.scheduler->press(1, at);
  return true;
}

void sleep_until(uint64_t until, bool) {
  if (until <= m.clock + MS) return;
  if (until == NO_DEADLINE) {
    ++m.endless_sleeps;
    if (!next_event(NO_DEADLINE)) m.quit = true;  // nothing else comes: the window is closed
    return;
  }
  ++m.timed_sleeps;
  if (!next_event(until)) m.clock = until + m.oversleep;
}

void take_events() {
  while (next_event(m.clock)) {
  }
}

FramePending pending() {
  return FramePending{m.drawn || m.palette != m.shown_palette, m.pointer_moved};
}

void present(bool hold_palette) {
  m.presents.push_back(m.clock);
  if (!hold_palette) m.shown_palette = m.palette;
  const size_t i = m.presents.size() - 1;
  m.clock += i < m.present_costs.size() ? m.present_costs[i] : MS;
  m.drawn = m.pointer_moved = false;
}

unsigned buttons_down() {
  return m.buttons;
}

bool quit_requested() {
  return m.quit;
}

bool no() {
  return false;
}

platform::SchedulerBackend simulated() {
  platform::SchedulerBackend b;
  b.now = now;
  b.sleep_until = sleep_until;
  b.take_events = take_events;
  b.pending = pending;
  b.present = present;
  b.buttons_down = buttons_down;
  b.quit_requested = quit_requested;
  b.key_waiting = no;
  b.frame_interval_us = 16667;
  b.presents_while_busy = true;
  return b;
}

// A fresh machine and scheduler for each test.
class SchedulerTest : public ::testing::Test {
 protected:
  SchedulerTest() : s(simulated()) {
    m = Machine{};
    m.scheduler = &s;
    platform::detail::pointer_book() = platform::detail::PointerBook{};
  }
  void draw() {
    m.drawn = true;
    s.frame_changed();
  }
  Scheduler s;
};

TEST_F(SchedulerTest, AWaitTakesBackLatenessUpToTenMilliseconds) {
  struct Case {
    uint64_t oversleep, late_kept;  // how late the sleeps end; what the next wait cannot undo
  } cases[] = {
      {0, 0},
      {4 * MS, 0},
      {10 * MS, 0},
      {25 * MS + Scheduler::SPIN_US, 15 * MS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("oversleep " + std::to_string(c.oversleep));
    m.oversleep = c.oversleep;
    const uint64_t start = s.program_time();
    s.wait(40 * MS);
    m.oversleep = 0;
    s.wait(30 * MS);
    const int64_t drift = static_cast<int64_t>(s.program_time() - start - 70 * MS);
    EXPECT_NEAR(drift, static_cast<int64_t>(c.late_kept), 100);
  }
}

TEST_F(SchedulerTest, EveryStepOfAFallIsPresentedAfterASlowPresent) {
  m.present_costs = {300 * MS};  // the first present stalls the machine
  const int steps = 6;
  std::vector<uint64_t> drawn_at;
  for (int i = 0; i < steps; ++i) {
    draw();
    drawn_at.push_back(m.clock);
    s.wait(40 * MS);
    s.wait(30 * MS);
  }
  ASSERT_EQ(m.presents.size(), static_cast<size_t>(steps));
  for (int i = 1; i < steps; ++i) {
    EXPECT_LT(m.presents[i] - drawn_at[i], 20 * MS) << "step " << i << " shown late";
  }
}

TEST_F(SchedulerTest, AnOutsideChangeWaitsForRoomAndTheCostEstimateRecovers) {
  m.present_costs = {60 * MS};
  draw();
  s.wait(40 * MS);  // its own frame is shown, slowly
  ASSERT_EQ(m.presents.size(), 1u);
  m.pointer_moved = true;
  s.wait(30 * MS);  // twice 60 ms does not fit
  EXPECT_EQ(m.presents.size(), 1u);
  for (int i = 0; i < 8 && m.presents.size() == 1; ++i) s.wait(30 * MS);
  EXPECT_EQ(m.presents.size(), 2u) << "the estimate of a present's cost never came down";
}

TEST_F(SchedulerTest, IdlePollsWakeOnlyAsOftenAsTheProgramActs) {
  struct Case {
    const char* name;
    unsigned act_every;  // the program changes the frame every so many empty polls; 0: never
    unsigned timed_sleeps_most, endless_sleeps;
  } cases[] = {
      {"waiting for a move", 0, 1, 1},
      {"the idle effect", 602, 20, 0},
      {"the idle effect, woken late", 602, 20, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m = Machine{};
    Scheduler s(simulated());
    m.scheduler = &s;
    m.presses = {{T0 + 10000 * MS, T0 + 10050 * MS}};
    if (std::string(c.name).find("late") != std::string::npos) m.oversleep = 2 * MS;
    unsigned polls = 0;
    while (s.poll().buttons == 0) {
      if (c.act_every != 0 && ++polls % c.act_every == 0) {
        ++m.palette;
        s.frame_changed();
      }
    }
    EXPECT_LE(m.timed_sleeps, c.timed_sleeps_most);
    EXPECT_EQ(m.endless_sleeps, c.endless_sleeps);
    EXPECT_GE(m.clock, T0 + 10000 * MS) << "the press came at 10 s";
    if (c.act_every != 0) {
      // Each change shows when the clock reaches the time of its poll: 602 ms apart.
      ASSERT_GE(m.presents.size(), 15u);
      const uint64_t gap = m.presents[5] - m.presents[4];
      EXPECT_NEAR(static_cast<double>(gap), 602.0 * MS, 2.0 * MS);
    }
  }
}

TEST_F(SchedulerTest, APressMadeWhileThePollSleepsIsSeenOneMadeWhileBusyIsNot) {
  struct Case {
    const char* name;
    uint64_t busy;  // the program works this long before it polls
    uint64_t down, up;
    bool seen;
  } cases[] = {
      {"a tap during the poll's sleep", 0, 1500 * MS, 1500 * MS + 1, true},
      {"a click while busy", 100 * MS, 30 * MS, 60 * MS, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.clock = T0 + 20000 * MS;
    s.poll();
    m.presses = {{m.clock + c.down, m.clock + c.up}};
    m.clock += c.busy;
    bool seen = false;
    for (int i = 0; i < 3000 && !seen && m.clock < T0 + 30000 * MS; ++i) {
      seen = s.poll().buttons != 0;
    }
    EXPECT_EQ(seen, c.seen);
  }
}

}  // namespace
