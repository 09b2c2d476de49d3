#include "platform/web/input/pointer.h"

#include <algorithm>

#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/web/display/display.h"
#include "platform/web/time/clock.h"

namespace platform::web {
namespace {

// Busy poll loops must not spin a core. A poll that finds no button down accounts for
// IDLE_POLL_US of waiting, so the program's polls keep a steady pace (it counts them), but the
// waiting is done in slices: most such polls return at once and every few polls one sleeps out
// the time owed; a press, a key or a move of the pointer ends the sleep at once. Every wake-up
// costs the browser about as much as a millisecond of work, so while nothing new is put on the
// screen the slices grow from IDLE_SLICE_MIN_US to IDLE_SLICE_MAX_US: a page that waits for a
// press wakes only a few times a second.
constexpr uint64_t IDLE_POLL_US = 1000;
constexpr uint64_t IDLE_SLICE_MIN_US = 50000;
constexpr uint64_t IDLE_SLICE_MAX_US = 400000;
// A poll while a button is down sleeps at most this long for the next event (the release).
constexpr double HELD_POLL_MS = 1;
// Polls further apart than this are not one poll loop: the program was busy in between.
constexpr uint64_t POLL_LOOP_GAP_US = 50000;

struct PollPace {
  uint64_t paid_until = 0;  // clock time up to which the empty polls so far have waited
  uint64_t last_read = 0;   // when the last poll returned
  uint64_t slice = IDLE_SLICE_MIN_US;
  uint64_t frames_seen = 0;  // frames put when the last slice began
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

// The next slice: twice the last while nothing was put meanwhile, else the shortest.
void next_slice(PollPace& pace) {
  const uint64_t put = frames_put();
  pace.slice =
      put == pace.frames_seen ? std::min(2 * pace.slice, IDLE_SLICE_MAX_US) : IDLE_SLICE_MIN_US;
  pace.frames_seen = put;
}

void idle_poll() {
  PollPace& pace = poll_pace();
  const uint64_t now = clock_us();
  pace.paid_until = std::max(pace.paid_until, now) + IDLE_POLL_US;
  if (pace.paid_until - now < pace.slice) return;
  next_slice(pace);
  for (;;) {
    const uint64_t t = clock_us();
    if (t >= pace.paid_until || buttons_down() != 0 || quit_requested()) return;
    rest(static_cast<double>(whole_ms_left(t, pace.paid_until)), true);
  }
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
  const bool in_loop = now - pace.last_read <= web::POLL_LOOP_GAP_US;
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
  pace.last_read = web::clock_us();
  return state;
}

}  // namespace platform
