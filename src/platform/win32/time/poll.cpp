// The pointer poll and its pace. Busy poll loops must neither spin a core nor wake it often.
// A poll that finds no button down stands for IDLE_POLL_MS of waiting (the program counts
// such polls and paces its idle effect by them), but the polls return at once, running ahead
// of the clock, until they stand for RUN_AHEAD_MS more than has passed; then one poll sleeps
// in the message queue until the clock has caught up. A message (a press, the window, a quit
// request) ends the sleep at once. What the program does at a poll stands at that poll's time:
// its tones and waits keep their times, and a frame it changed shows when the clock reaches it.
#include <algorithm>

#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/win32/display/present.h"
#include "platform/win32/display/window.h"
#include "platform/win32/time/clock.h"
#include "platform/win32/time/schedule.h"
#include "platform/win32/time/services.h"

namespace platform::win32 {
namespace {

constexpr uint64_t IDLE_POLL_MS = 1;
constexpr uint64_t RUN_AHEAD_MS = 1000;
// A poll loop that fell no further behind its schedule than this has only been woken late.
constexpr uint64_t LATE_LIMIT_MS = 20;
// A poll while a button is down waits at most this long for the next message (the release).
constexpr uint64_t HELD_POLL_MS = 1;
// Polls further apart than this are not one poll loop: the program was busy in between.
constexpr uint64_t POLL_LOOP_GAP_MS = 50;

struct PollPace {
  uint64_t paid_until = 0;  // the time the empty polls so far stand for
  uint64_t last_read = 0;   // when the last poll returned
};

// Presses made while the program polls are latched; those made while it was busy are not, so
// those clicks stay lost as the program expects.
struct PressLatch {
  bool open = false;
  unsigned buttons = 0;
  int x = 0, y = 0;  // where the first latched press was
};

PollPace& poll_pace() {
  static PollPace pace;
  return pace;
}

PressLatch& press_latch() {
  static PressLatch latch;
  return latch;
}

// Sleeps until the clock reaches `until`, a button is down or a quit is asked for, presenting
// frames as they fall due.
void sleep_until(uint64_t until) {
  for (;;) {
    const uint64_t t = clock_now();
    if (t >= until || buttons_down() != 0 || quit_requested()) return;
    const uint64_t due = present_due_in(t);
    sleep_until_event_or(due == NOT_PENDING ? until : std::min(until, t + due));
    present_if_due();
  }
}

void idle_poll() {
  PollPace& pace = poll_pace();
  // A frame still to be shown was changed at the last poll's time: that time comes first.
  if (pace.paid_until > clock_now() && present_due_in(clock_now()) != NOT_PENDING) {
    sleep_until(pace.paid_until);
  }
  const uint64_t now = clock_now();
  if (pace.paid_until + ms_to_counts(LATE_LIMIT_MS) < now) pace.paid_until = now;
  pace.paid_until += ms_to_counts(IDLE_POLL_MS);
  run_ahead_to(pace.paid_until);
  if (pace.paid_until - now >= ms_to_counts(RUN_AHEAD_MS)) sleep_until(pace.paid_until);
}

// Messages that queued up while the program was busy are taken in without latching; the polls
// of a new loop stand for time from now on.
void catch_up_after_busy() {
  PollPace& pace = poll_pace();
  if (clock_now() - pace.last_read <= ms_to_counts(POLL_LOOP_GAP_MS)) return;
  pump_messages();
  pace.paid_until = 0;
}

}  // namespace

void latch_press(unsigned button, int x, int y) {
  PressLatch& latch = press_latch();
  if (!latch.open) return;
  if (latch.buttons == 0) {
    latch.x = x;
    latch.y = y;
  }
  latch.buttons |= button;
}

unsigned latched_buttons() {
  return press_latch().buttons;
}

}  // namespace platform::win32

namespace platform {

PointerState pointer_read() {
  using namespace win32;
  catch_up_after_busy();
  PressLatch& latch = press_latch();
  latch = PressLatch{true, 0, 0, 0};
  if (buttons_down() == 0) {
    idle_poll();
  } else {
    sleep_until_event_or(clock_now() + ms_to_counts(HELD_POLL_MS));
  }
  present_if_due();
  const detail::PointerBook& b = detail::pointer_book();
  PointerState state{b.x, b.y, buttons_down()};
  if (latch.buttons != 0) {
    state.x = latch.x;
    state.y = latch.y;
  }
  latch = PressLatch{};
  // A press or a quit ends the loop of polls: what the program does next follows the clock.
  if (state.buttons != 0 || quit_requested()) end_run_ahead();
  poll_pace().last_read = clock_now();
  program_rested();
  return state;
}

}  // namespace platform
