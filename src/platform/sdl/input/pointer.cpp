/*
 * Keeps the shared pointer book up to date from the mouse and the keyboard's hand, and passes
 * mouse presses to the scheduler. Whenever pointer_track returns true, the system pointer is shown
 * or hidden to match over_frame and a new frame is asked for.
 */
#include "platform/sdl/input/pointer.h"

#include <SDL.h>

#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/sdl/display/present.h"
#include "platform/sdl/display/window.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

// Over the picture the game draws its hand; in the bars the desktop's pointer shows.
void over_frame_changed() {
  SDL_ShowCursor(detail::pointer_book().over_frame ? SDL_DISABLE : SDL_ENABLE);
  window_needs_frame();
}

}  // namespace

unsigned pointer_buttons_down() {
  if (!window_open()) return 0;
  return detail::pointer_buttons(SDL_GetMouseState(nullptr, nullptr));
}

void on_pointer_at(int x, int y) {
  if (detail::pointer_track(window_to_frame(x, y))) over_frame_changed();
}

void on_hand_at(Point at) {
  if (detail::pointer_track(at)) over_frame_changed();
}

void on_pointer_left() {
  if (!detail::pointer_book().over_frame) return;
  detail::pointer_left();
  over_frame_changed();
}

void on_button_down(int x, int y, uint8_t button) {
  // The position comes first: over_frame must tell where this click fell, not where the last event
  // left the pointer.
  on_pointer_at(x, y);
  if (detail::pointer_book().over_frame) scheduler().press(SDL_BUTTON(button), clock_us());
}

}  // namespace platform::sdl

namespace platform {

bool pointer_available() {
  return true;
}

}  // namespace platform
