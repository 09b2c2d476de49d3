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

// Busy poll loops must neither spin a core nor wake it often. A poll that finds no button
// down stands for IDLE_POLL_MS of waiting (the program counts such polls and paces its idle
// effect by them), but the polls return at once, running ahead of the clock, until they stand
// for RUN_AHEAD_MS more than has passed; then one poll sleeps in the event queue until the
// clock has caught up. An event (a press, the window, a quit request) ends the sleep at once.
// Whatever the program does at a poll stands at that poll's time: the backend's schedule
// follows the polls (program_time), so its tones and waits keep their times, a frame it
// changed shows when the clock reaches that time, and the next poll first sleeps until then.
constexpr uint64_t IDLE_POLL_MS = 1;
constexpr uint64_t RUN_AHEAD_MS = 1000;
// A poll loop that fell no further behind its schedule than this has only been woken late.
constexpr uint64_t LATE_LIMIT_MS = 20;
// A poll while a button is down waits at most this long for the next event (the release).
constexpr int HELD_POLL_MS = 1;
// Polls further apart than this are not one poll loop: the program was busy in between.
constexpr uint64_t POLL_LOOP_GAP_MS = 50;
struct PollPace {
  uint64_t paid_until = 0;  // the time the empty polls so far stand for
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

// The buttons as of the last events handled, with any latched press. Buttons held with the
// pointer in a bar beside the picture do not count.
unsigned buttons_down() {
  if (!window_open()) return 0;
  return detail::pointer_buttons(SDL_GetMouseState(nullptr, nullptr)) | press_latch().buttons;
}

// Over the picture the game draws its hand; in the bars the desktop's pointer shows.
void over_frame_changed() {
  SDL_ShowCursor(detail::pointer_book().over_frame ? SDL_DISABLE : SDL_ENABLE);
  window_needs_frame();
}

int whole_ms_rounded_up(uint64_t counts) {
  return static_cast<int>((counts * 1000 + clock_rate() - 1) / clock_rate());
}

// Sleeps in the event queue until the clock reaches `until`, a button is down or a quit is
// asked for, presenting frames as they fall due.
void sleep_until(uint64_t until) {
  for (;;) {
    const uint64_t t = clock_now();
    if (t >= until || buttons_down() != 0 || quit_requested()) return;
    const uint64_t wait = std::min(until - t, present_due_in(t));
    wait_for_events(std::max(whole_ms_rounded_up(wait), 1));
    present_if_due();
  }
}

void idle_poll() {
  PollPace& pace = poll_pace();
  // A frame still to be shown was changed at the last poll's time: that time comes first.
  if (pace.paid_until > clock_now() && present_due_in(clock_now()) != NOT_PENDING) {
    sleep_until(pace.paid_until);
  }
  // A loop of polls keeps its schedule through a late wake-up; one that fell far behind (the
  // program was busy) stands for time from now on.
  const uint64_t now = clock_now();
  if (pace.paid_until + ms_to_counts(LATE_LIMIT_MS) < now) pace.paid_until = now;
  pace.paid_until += ms_to_counts(IDLE_POLL_MS);
  run_ahead_to(pace.paid_until);
  if (pace.paid_until - now >= ms_to_counts(RUN_AHEAD_MS)) sleep_until(pace.paid_until);
}

// Events that queued up while the program was busy are taken in without latching; the polls
// of a new loop stand for time from now on.
void catch_up_after_busy() {
  PollPace& pace = poll_pace();
  if (clock_now() - pace.last_read <= ms_to_counts(POLL_LOOP_GAP_MS)) return;
  pump_events();
  pace.paid_until = 0;
}

}  // namespace

void on_pointer_at(int x, int y) {
  if (detail::pointer_track(window_to_frame(x, y))) over_frame_changed();
}

void on_pointer_left() {
  if (!detail::pointer_book().over_frame) return;
  detail::pointer_left();
  over_frame_changed();
}

void on_button_down(int x, int y, uint8_t button) {
  on_pointer_at(x, y);
  PressLatch& latch = press_latch();
  if (!latch.open || !detail::pointer_book().over_frame) return;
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
  // A press or a quit ends the loop of polls: what the program does next follows the clock.
  // The polls keep the time they stood for, so a loop that goes on keeps its count in step.
  if (state.buttons != 0 || quit_requested()) sdl::end_run_ahead();
  sdl::poll_pace().last_read = sdl::clock_now();
  sdl::program_rested();
  return state;
}

}  // namespace platform
