#include "platform/web/input/pointer.h"

#include <algorithm>

#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/web/display/display.h"
#include "platform/web/time/clock.h"

namespace platform::web {
namespace {

// Busy poll loops must neither spin a core nor wake the page often. A poll that finds no button
// down stands for IDLE_POLL_US of waiting (the program counts such polls and paces its idle
// effect by them), but the polls return at once, running ahead of the clock, until they stand
// for RUN_AHEAD_US more than has passed; then one poll sleeps until the clock has caught up. A
// press, a key, a move of the pointer or the page closing ends the sleep at once. Whatever the
// program does at a poll stands at that poll's time: its tones and waits keep their times
// (program_time_us), a frame it changed is put when the clock reaches that time, and the next
// poll first sleeps until then. An idle page so wakes about once a second.
constexpr uint64_t IDLE_POLL_US = 1000;
constexpr uint64_t RUN_AHEAD_US = 1000000;
// A poll loop that fell no further behind its schedule than this has only been woken late.
constexpr uint64_t LATE_LIMIT_US = 20000;
// A poll while a button is down sleeps at most this long for the next event (the release).
constexpr double HELD_POLL_MS = 1;
// Polls further apart than this are not one poll loop: the program was busy in between.
constexpr uint64_t POLL_LOOP_GAP_US = 50000;

struct PollPace {
  uint64_t paid_until = 0;  // the time the empty polls so far stand for
  uint64_t last_read = 0;   // when the last poll returned
};

// The real pointer as the page last reported it.
struct Hand {
  bool over_picture = true;  // the game's pointer starts in the middle of the picture
  unsigned buttons = 0;
};

// A press that comes while the program polls is reported by that poll even if the release
// came before the poll looked (a tap): a poll that sleeps must not miss a click that a poll
// loop without sleeps would have seen. Presses made while the program was busy (the page
// hands them over only at the next sleep, with the time they were made) are not latched, so
// those clicks stay lost as the program expects.
struct PressLatch {
  bool open = false;
  uint64_t since = 0;  // presses made from this time on are latched
  unsigned buttons = 0;
  int x = 0, y = 0;  // where the first latched press was
};

PollPace& poll_pace() {
  static PollPace pace;
  return pace;
}

Hand& hand() {
  static Hand h;
  return h;
}

PressLatch& press_latch() {
  static PressLatch latch;
  return latch;
}

unsigned buttons_down() {
  const Hand& h = hand();
  return (h.over_picture ? h.buttons : 0) | press_latch().buttons;
}

bool on_frame(Point p) {
  return p.x >= 0 && p.x < SCREEN_W && p.y >= 0 && p.y < SCREEN_H;
}

void latch_press(const PageEvent& e, unsigned buttons) {
  PressLatch& latch = press_latch();
  if (!latch.open || page_ms_to_us(e.at_ms) < latch.since || buttons == 0) return;
  if (latch.buttons == 0) {
    latch.x = detail::pointer_book().x;
    latch.y = detail::pointer_book().y;
  }
  latch.buttons |= buttons;
}

uint64_t whole_ms_left(uint64_t from, uint64_t to) {
  return (to - from + 999) / 1000;
}

// Sleeps until the clock reaches `until`, a button is down or a quit is asked for, putting
// frames as they fall due.
void sleep_until(uint64_t until) {
  for (;;) {
    const uint64_t t = clock_us();
    if (t >= until || buttons_down() != 0 || quit_requested()) return;
    rest(static_cast<double>(whole_ms_left(t, until)), true);
  }
}

void idle_poll() {
  PollPace& pace = poll_pace();
  // A frame still to be put was changed at the last poll's time: that time comes first.
  if (pace.paid_until > clock_us() && present_due_in(clock_us()) != NOT_PENDING) {
    sleep_until(pace.paid_until);
  }
  // A loop of polls keeps its schedule through a late wake-up; one that fell far behind (the
  // program was busy) stands for time from now on.
  const uint64_t now = clock_us();
  if (pace.paid_until + LATE_LIMIT_US < now) pace.paid_until = now;
  pace.paid_until += IDLE_POLL_US;
  run_ahead_to(pace.paid_until);
  if (pace.paid_until - now >= RUN_AHEAD_US) sleep_until(pace.paid_until);
}

}  // namespace

void on_pointer_event(const PageEvent& e) {
  const Point p = page_to_frame(e.a, e.b);
  Hand& h = hand();
  h.over_picture = on_frame(p);
  h.buttons = static_cast<unsigned>(e.c);
  detail::pointer_place(p.x, p.y);
  if (e.kind == EventKind::DOWN && h.over_picture) latch_press(e, h.buttons);
}

void on_pointer_left() {
  hand().over_picture = false;
}

bool pointer_over_picture() {
  return hand().over_picture;
}

}  // namespace platform::web

namespace platform {

bool pointer_available() {
  return true;
}

PointerState pointer_read() {
  web::PollPace& pace = web::poll_pace();
  web::PressLatch& latch = web::press_latch();
  const uint64_t now = web::clock_us();
  // The polls of a new loop stand for time from now on.
  const bool in_loop = now - pace.last_read <= web::POLL_LOOP_GAP_US;
  if (!in_loop) pace.paid_until = 0;
  latch = web::PressLatch{true, in_loop ? pace.last_read : now, 0, 0, 0};
  web::take_events();
  if (web::buttons_down() == 0) {
    web::idle_poll();
  } else {
    web::rest(web::HELD_POLL_MS, true);
  }
  const detail::PointerBook& b = detail::pointer_book();
  PointerState state{b.x, b.y, web::buttons_down()};
  if (latch.buttons != 0) {
    state.x = latch.x;
    state.y = latch.y;
  }
  latch = web::PressLatch{};
  // A press or a quit ends the loop of polls: what the program does next follows the clock.
  // The polls keep the time they stood for, so a loop that goes on keeps its count in step.
  if (state.buttons != 0 || quit_requested()) web::end_run_ahead();
  pace.last_read = web::clock_us();
  return state;
}

}  // namespace platform
