/*
 * Turns the window's mouse messages, and the keyboard's moves of the hand, into one tracked frame
 * position and a set of held buttons. Moves, presses and releases all pass through pointer_at
 * first, so the position is current before a button is judged. When the pointer crosses the
 * picture's edge, the cursor is swapped and a frame asked for. Presses are pushed to the scheduler
 * at once, while the held buttons wait to be asked for.
 */
#include "platform/win32/input/pointer.h"

#include <windowsx.h>

#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/win32/display/present.h"
#include "platform/win32/display/window.h"
#include "platform/win32/input/leave_watch.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

// The mouse driver's button bits: left, right, middle.
constexpr unsigned LEFT = 1, RIGHT = 2, MIDDLE = 4;

struct Mouse {
  unsigned held = 0;  // buttons down, as the messages told
};

Mouse& mouse() {
  static Mouse m;
  return m;
}

unsigned button_of(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return LEFT;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return RIGHT;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return MIDDLE;
    default:
      return 0;
  }
}

// Over the picture the game draws its hand; in the bars the system's cursor shows.
void show_system_cursor(bool shown) {
  SetCursor(shown ? LoadCursor(nullptr, IDC_ARROW) : nullptr);
}

void over_frame_changed() {
  show_system_cursor(!detail::pointer_book().over_frame);
  window_needs_frame();
}

void pointer_at(HWND window, LPARAM lparam) {
  // The coordinates are signed: during capture, a pointer left of or above the client area gives
  // negative ones.
  const POINT at{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  leave_watch_moved(window, at);
  if (detail::pointer_track(client_to_frame(at.x, at.y))) over_frame_changed();
}

void pointer_left() {
  leave_watch_ended();
  // With a button held, the capture still brings moves from outside, so the hand is not taken away
  // here.
  if (!detail::pointer_book().over_frame || mouse().held != 0) return;
  detail::pointer_left();
  over_frame_changed();
}

void button_down(HWND window, unsigned button, LPARAM lparam) {
  pointer_at(window, lparam);
  if (mouse().held == 0) SetCapture(window);
  // Held even when pressed off the picture, so that the capture lasts until its release.
  mouse().held |= button;
  if (detail::pointer_book().over_frame) scheduler().press(button, clock_us());
}

void button_up(HWND window, unsigned button, LPARAM lparam) {
  pointer_at(window, lparam);
  // With left and right down held is 3; releasing left leaves 2 and the capture stays.
  mouse().held &= ~button;
  if (mouse().held == 0) ReleaseCapture();
}

}  // namespace

bool on_pointer_message(HWND window, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_MOUSEMOVE:
      pointer_at(window, lparam);
      return true;
    case WM_MOUSELEAVE:
      pointer_left();
      return true;
    case WM_MOUSEHOVER:
      leave_watch_rested(window);
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      button_down(window, button_of(message), lparam);
      return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      button_up(window, button_of(message), lparam);
      return true;
    case WM_CAPTURECHANGED:
      // Without the capture the releases may go to another window, and a button would seem held
      // for good.
      mouse().held = 0;
      return true;
    default:
      return false;
  }
}

void on_hand_at(Point at) {
  if (detail::pointer_track(at)) over_frame_changed();
}

// Leaves held and the capture alone, so no release has to follow.
void on_hand_press() {
  scheduler().press(LEFT, clock_us());
}

bool on_set_cursor(LPARAM lparam) {
  // The low word is the hit-test code; on borders and title bar the cursor is not ours to set.
  if (LOWORD(lparam) != HTCLIENT) return false;
  show_system_cursor(!detail::pointer_book().over_frame);
  return true;
}

void forget_buttons() {
  mouse().held = 0;
}

unsigned pointer_buttons_down() {
  if (!window_open()) return 0;
  return detail::pointer_buttons(mouse().held);
}

}  // namespace platform::win32

namespace platform {

bool pointer_available() {
  return true;
}

}  // namespace platform
