#include "platform/common/scheduler.h"

#include <algorithm>

#include "platform/common/pointer_state.h"

namespace platform {
namespace {

// A loop of polls that fell no further behind its schedule than this has only been woken late.
constexpr uint64_t LATE_LIMIT_US = 20000;
// A poll while a button is down sleeps at most this long for the next event (the release).
constexpr uint64_t HELD_POLL_US = 1000;
// Polls further apart than this are not one loop of polls: the program was busy in between.
constexpr uint64_t POLL_LOOP_GAP_US = 50000;
// A present from outside the program must leave this much of a wait to spare, beyond twice its
// estimated cost, so that it does not make the wait run long.
constexpr uint64_t PRESENT_MARGIN_US = 7000;
// The estimated cost of a present halves every so long without presents, so that one slow
// present does not keep later ones out.
constexpr uint64_t COST_HALF_LIFE_US = 50000;
// frame_changed looks at the clock only every so many calls: some callers plot pixel by pixel.
constexpr unsigned CLOCK_CHECK_EVERY = 8;
// Drawing that goes on this long without a wait or a poll is shown while under way.
constexpr uint64_t LONG_DRAWING_US = 100000;

}  // namespace

// ---- the clock ------------------------------------------------------------------------------

uint64_t Scheduler::now() const {
  return virtual_ ? virtual_now_ : b_.now();
}

// On the virtual clock a sleep only takes in the events and moves the clock to its end; every
// so often it gives the machine a moment (a page must not freeze while a run plays at once).
void Scheduler::sleep_until(uint64_t until, bool wake_on_input) {
  if (!virtual_) return b_.sleep_until(until, wake_on_input);
  const uint64_t real = b_.now();
  if (real - last_yield_ >= VIRTUAL_YIELD_US) {
    b_.sleep_until(real + 1000, false);
    last_yield_ = b_.now();
  }
  b_.take_events();
  if (until != NO_DEADLINE && until > virtual_now_) virtual_now_ = until;
}

void Scheduler::use_virtual_clock(bool on) {
  if (on == virtual_) return;
  if (on) virtual_now_ = b_.now();
  virtual_ = on;
  // The clock jumps: the program's schedule starts again from it.
  lag_ = ahead_ = paid_until_ = last_read_ = last_present_ = hold_until_ = 0;
  cost_ = 0;
  last_rest_ = now();
}

uint64_t Scheduler::program_time() const {
  return std::max(now() - lag_, ahead_);
}

uint64_t Scheduler::stamp_change() {
  acted_ = true;
  return program_time();
}

void Scheduler::absorb(uint64_t us) {
  lag_ = std::min(lag_ + us, MAX_LAG_US);
}

// ---- presents -------------------------------------------------------------------------------

uint64_t Scheduler::cost_estimate(uint64_t now) const {
  const uint64_t halvings = (now - cost_at_) / COST_HALF_LIFE_US;
  return halvings >= 64 ? 0 : cost_ >> halvings;
}

// Microseconds until the frame should be shown (0: now), NO_DEADLINE when nothing changed.
uint64_t Scheduler::present_due_in(uint64_t now) const {
  if (virtual_) return NO_DEADLINE;  // a run played at once is shown at its end
  const FramePending p = b_.pending();
  if (!p.program && !p.outside) return NO_DEADLINE;
  const uint64_t age = now - last_present_;
  uint64_t due = presents_ == 0 || age >= b_.frame_interval_us ? 0 : b_.frame_interval_us - age;
  if (!p.outside && now < hold_until_) due = std::max(due, hold_until_ - now);
  return due;
}

void Scheduler::present_now(uint64_t now) {
  b_.present(now < hold_until_);
  const uint64_t end = this->now();
  cost_ = std::max(end - now, cost_estimate(end));
  cost_at_ = end;
  last_present_ = end;
  ++presents_;
}

void Scheduler::present_if_due() {
  const uint64_t now = this->now();
  if (present_due_in(now) == 0) present_now(now);
}

void Scheduler::note_frame_changed() {
  acted_ = true;
  hold_until_ = std::max(hold_until_, ahead_);
}

void Scheduler::frame_changed() {
  note_frame_changed();
  if (!b_.presents_while_busy || ++change_calls_ % CLOCK_CHECK_EVERY != 0) return;
  const uint64_t now = this->now();
  if (now - last_rest_ < LONG_DRAWING_US) return;
  if (now - last_present_ < b_.frame_interval_us) return;
  b_.take_events();
  present_if_due();
}

// ---- waits ----------------------------------------------------------------------------------

// A frame the program drew before the wait is shown whatever it costs; other changes only
// while the wait has ample room for them.
bool Scheduler::wait_may_present(uint64_t now, uint64_t deadline, bool drawn_before) const {
  if (drawn_before && b_.pending().program) return true;
  return now + PRESENT_MARGIN_US + 2 * cost_estimate(now) < deadline;
}

// Sleeps towards `until`, no later than a frame that falls due meanwhile.
void Scheduler::sleep_towards(uint64_t until, bool wake_on_input) {
  const uint64_t now = this->now();
  const uint64_t due = present_due_in(now);
  if (due != NO_DEADLINE && due < until - now) until = now + due;
  sleep_until(until, wake_on_input);
}

void Scheduler::wait(uint64_t us) {
  if (us == 0) return;
  acted_ = true;
  const uint64_t deadline = program_time() + us;
  b_.take_events();
  const bool drawn_before = b_.pending().program;
  for (;;) {
    if (b_.quit_requested()) break;
    const uint64_t now = this->now();
    if (now + SPIN_US >= deadline) break;
    const uint64_t due = present_due_in(now);
    const bool may = due != NO_DEADLINE && wait_may_present(now + due, deadline, drawn_before);
    if (may && due == 0) {
      present_now(now);
      continue;
    }
    sleep_until(may ? std::min(now + due, deadline - SPIN_US) : deadline - SPIN_US, false);
  }
  if (virtual_) virtual_now_ = std::max(virtual_now_, deadline);
  while (now() < deadline && !b_.quit_requested()) {
  }
  const uint64_t late = std::max(now(), deadline) - deadline;
  lag_ = std::min(late, MAX_LAG_US);
  ahead_ = 0;
  rested();
}

// ---- polls ----------------------------------------------------------------------------------

unsigned Scheduler::buttons() const {
  return b_.buttons_down() | latch_.buttons;
}

bool Scheduler::poll_ends_sleep(bool key_before) const {
  return buttons() != 0 || b_.quit_requested() || (!key_before && b_.key_waiting());
}

// Sleeps until the clock reaches `until` (NO_DEADLINE: until an event the program must see),
// a button is down, a key arrives or a quit is asked for, showing frames as they fall due.
void Scheduler::sleep_polls_until(uint64_t until) {
  const bool key_before = b_.key_waiting();
  for (;;) {
    present_if_due();
    const uint64_t now = this->now();
    if (now >= until || poll_ends_sleep(key_before)) return;
    sleep_towards(until, true);
  }
}

void Scheduler::idle_poll() {
  // A frame still to be shown was changed at the last poll's time: that time comes first.
  if (paid_until_ > now() && present_due_in(now()) != NO_DEADLINE) {
    sleep_polls_until(paid_until_);
  }
  // A loop of polls keeps its schedule through a late wake-up; one that fell far behind (the
  // program was busy, or slept until an event) stands for time from now on.
  const uint64_t now = this->now();
  if (paid_until_ + LATE_LIMIT_US < now) paid_until_ = now;
  paid_until_ += IDLE_POLL_US;
  ahead_ = paid_until_;
  if (paid_until_ < now + RUN_AHEAD_US) return;
  const bool quiet = !acted_;
  acted_ = false;
  sleep_polls_until(quiet ? NO_DEADLINE : paid_until_);
}

void Scheduler::press(unsigned buttons, uint64_t at) {
  if (!latch_.open || at < latch_.since || buttons == 0) return;
  if (latch_.buttons == 0) {
    latch_.x = detail::pointer_book().x;
    latch_.y = detail::pointer_book().y;
  }
  latch_.buttons |= buttons;
}

PointerState Scheduler::poll() {
  return poll_for(nullptr);
}

PointerState Scheduler::replay_poll(const PointerState& replayed) {
  return poll_for(&replayed);
}

// A poll; with `replayed`, one that waits as a poll that returned it did, whatever the machine's
// buttons, and never sleeps until an event (the next input comes from the recording).
PointerState Scheduler::poll_for(const PointerState* replayed) {
  const uint64_t now = this->now();
  // Events that queued up while the program was busy are taken in without latching; the polls
  // of a new loop stand for time from now on.
  const bool in_loop = now - last_read_ <= POLL_LOOP_GAP_US;
  if (!in_loop) {
    b_.take_events();
    paid_until_ = 0;
  }
  latch_ = PressLatch{true, in_loop ? last_read_ : now, 0, 0, 0};
  b_.take_events();
  if (replayed != nullptr) {
    detail::pointer_place(replayed->x, replayed->y);  // the hand shows where the run had it
    acted_ = true;
  }
  const unsigned down = replayed != nullptr ? replayed->buttons : buttons();
  if (down == 0) {
    idle_poll();
  } else {
    present_if_due();
    sleep_until(this->now() + HELD_POLL_US, true);
  }
  present_if_due();
  const detail::PointerBook& book = detail::pointer_book();
  PointerState state{book.x, book.y, buttons()};
  if (latch_.buttons != 0) state = PointerState{latch_.x, latch_.y, state.buttons};
  if (replayed != nullptr) state = *replayed;
  latch_ = PressLatch{};
  // A press or a quit ends the loop of polls: what the program does next follows the clock.
  // The polls keep the time they stood for, so a loop that goes on keeps its count in step.
  if (state.buttons != 0 || b_.quit_requested()) ahead_ = 0;
  last_read_ = this->now();
  rested();
  return state;
}

void Scheduler::rested() {
  last_rest_ = now();
}

}  // namespace platform
