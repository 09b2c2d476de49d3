/*
 * Turns SDL's events into calls on the window, the presenter, the pointer, the keys and the quit
 * request. take_events asks the window system for news only when its EventLook says a look is due,
 * but empties SDL's queue either way; sleep_for_events blocks until an event or the deadline, then
 * empties the queue too. Both hand what they find to handle_event, which passes window events on
 * to handle_window_event.
 */
#include "platform/sdl/input/events.h"

#include <SDL.h>

#include <algorithm>

#include "platform/common/event_look.h"
#include "platform/common/scheduler.h"
#include "platform/sdl/display/frame_fit.h"
#include "platform/sdl/display/present.h"
#include "platform/sdl/display/window.h"
#include "platform/sdl/input/keys.h"
#include "platform/sdl/input/pointer.h"
#include "platform/sdl/input/quit.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

void handle_window_event(const SDL_WindowEvent& e) {
  frame_fit_on_window_event();
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      request_quit();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      keep_within_displays();
      layout_changed();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      on_pointer_left();
      break;
    // A Wayland compositor takes no picture before it has placed the window, which SDL tells
    // as the first move: a frame shown before then is shown again.
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      window_needs_frame();
      break;
    default:
      break;
  }
}

void handle_event(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      end_if_display_lost();
      request_quit();
      break;
    case SDL_WINDOWEVENT:
      handle_window_event(e.window);
      break;
    case SDL_KEYDOWN:
      on_key_down(e.key);
      break;
    case SDL_MOUSEMOTION:
      on_pointer_at(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      on_button_down(e.button.x, e.button.y, e.button.button);
      break;
    case SDL_MOUSEBUTTONUP:
      // A release only updates the position: pointer_buttons_down reads from SDL's own state which
      // buttons are still held.
      on_pointer_at(e.button.x, e.button.y);
      break;
    case SDL_RENDER_TARGETS_RESET:
      window_needs_frame();
      break;
    case SDL_RENDER_DEVICE_RESET:
      presenter_reset();
      break;
    default:
      break;
  }
}

// Handles the events already in SDL's queue, without asking the window system for more.
void drain_queue() {
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle_event(e);
}

}  // namespace

void take_events() {
  if (!window_open()) return;
  static EventLook look;
  if (look.due(clock_us())) SDL_PumpEvents();
  drain_queue();
}

void sleep_for_events(uint64_t until, bool /*wake_on_input*/) {
  const uint64_t now = clock_us();
  // Waits are in whole milliseconds, rounded down: with 2500 us left the sleep asks for 2 ms, so
  // it may end before `until`.
  if (until <= now + 1000) return;
  const bool forever = until == NO_DEADLINE && window_open();
  // INT32_MAX keeps the cast to int in range. Without a window no event can end SDL_Delay, so even
  // NO_DEADLINE sleeps at most 1000 ms; with one it becomes -1, SDL's wait without limit.
  const uint64_t most = window_open() ? INT32_MAX : 1000;
  const int ms = forever ? -1 : static_cast<int>(std::min((until - now) / 1000, most));
  if (!window_open()) {
    SDL_Delay(static_cast<Uint32>(ms));
    return;
  }
  SDL_Event e;
  // The wait takes its event off the queue, so it is handled here; drain_queue would not see it.
  if (SDL_WaitEventTimeout(&e, ms)) handle_event(e);
  drain_queue();
}

}  // namespace platform::sdl
