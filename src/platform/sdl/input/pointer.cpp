#include "platform/sdl/input/pointer.h"

#include <SDL.h>

#include <algorithm>

#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/sdl/input/events.h"
#include "platform/sdl/time/clock.h"
#include "platform/sdl/window/present.h"
#include "platform/sdl/window/window.h"

namespace platform::sdl {
namespace {

// Busy poll loops must not spin a core. A poll that finds no button down accounts for
// IDLE_POLL_MS of waiting, so the program's polls keep a steady pace (it counts them), but the
// waiting is done in slices of IDLE_SLICE_MS: most such polls return at once and every few
// polls one waits out the time owed, handling events meanwhile; a press ends it at once.
constexpr uint64_t IDLE_POLL_MS = 1;
constexpr uint64_t IDLE_SLICE_MS = 50;
// A poll while a button is down waits at most this long for the next event (the release).
constexpr int HELD_POLL_MS = 1;
// Polls further apart than this are not one poll loop: the program was busy in between.
constexpr uint64_t POLL_LOOP_GAP_MS = 50;

struct PollPace {
  uint64_t paid_until = 0;  // clock time up to which the empty polls so far have waited
  uint64_t last_read = 0;   // when the last poll returned
};

// A press that comes while the program polls is reported by that poll even if the release
// came in the same batch of events (a tap on a touchpad): a poll that waits a slice must not
// miss a click that a poll loop without waits would have seen. Presses made while the
// program was busy are not latched, so those clicks stay lost as the program expects.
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

// The buttons as of the last events handled, with any latched press.
unsigned buttons_down() {
  if (!window_open()) return 0;
  return SDL_GetMouseState(nullptr, nullptr) | press_latch().buttons;
}

int whole_ms_rounded_up(uint64_t counts) {
  return static_cast<int>((counts * 1000 + clock_rate() - 1) / clock_rate());
}

void idle_poll() {
  PollPace& pace = poll_pace();
  const uint64_t now = clock_now();
  pace.paid_until = std::max(pace.paid_until, now) + ms_to_counts(IDLE_POLL_MS);
  if (pace.paid_until - now < ms_to_counts(IDLE_SLICE_MS)) return;
  for (;;) {
    const uint64_t t = clock_now();
    if (t >= pace.paid_until || buttons_down() != 0) return;
    // Not past a frame that falls due meanwhile (the program may have changed the palette).
    const uint64_t wait = std::min(pace.paid_until - t, present_due_in(t));
    wait_for_events(std::max(whole_ms_rounded_up(wait), 1));
    present_if_due();
  }
}

// Events that queued up while the program was busy are taken in without latching.
void catch_up_after_busy() {
  if (clock_now() - poll_pace().last_read > ms_to_counts(POLL_LOOP_GAP_MS)) pump_events();
}

}  // namespace

void on_pointer_at(int x, int y) {
  const Point p = window_to_frame(x, y);
  detail::pointer_place(p.x, p.y);
}

void on_button_down(int x, int y, uint8_t button) {
  on_pointer_at(x, y);
  PressLatch& latch = press_latch();
  if (!latch.open) return;
  if (latch.buttons == 0) {
    latch.x = detail::pointer_book().x;
    latch.y = detail::pointer_book().y;
  }
  latch.buttons |= SDL_BUTTON(button);
}

}  // namespace platform::sdl

namespace platform {

bool pointer_available() {
  return true;
}

PointerState pointer_read() {
  sdl::catch_up_after_busy();
  sdl::PressLatch& latch = sdl::press_latch();
  latch = sdl::PressLatch{true, 0, 0, 0};
  if (sdl::buttons_down() == 0) {
    sdl::idle_poll();
  } else {
    sdl::wait_for_events(sdl::HELD_POLL_MS);
  }
  sdl::present_if_due();
  const detail::PointerBook& b = detail::pointer_book();
  PointerState state{b.x, b.y, sdl::buttons_down()};
  if (latch.buttons != 0) {
    state.x = latch.x;
    state.y = latch.y;
  }
  latch = sdl::PressLatch{};
  sdl::poll_pace().last_read = sdl::clock_now();
  return state;
}

}  // namespace platform
