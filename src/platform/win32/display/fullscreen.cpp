/*
 * Switches the window between its normal frame and a borderless cover of its monitor. One shared
 * record holds the mode together with the style and placement that enter saves and leave restores.
 * While the mode is on, keep_covering compares the window with its monitor and fits it again,
 * within a limit that display_changed renews.
 */
#include "platform/win32/display/fullscreen.h"

#include "platform/win32/display/present.h"
#include "platform/win32/display/window.h"

namespace platform::win32 {
namespace {

WINDOWPLACEMENT placement_record() {
  WINDOWPLACEMENT p{};
  // GetWindowPlacement and SetWindowPlacement need the length filled in beforehand.
  p.length = sizeof p;
  return p;
}

// How many times in a row a full-screen window is fitted to its monitor again (keep_covering).
constexpr int MAX_REFITS = 3;

struct Windowed {
  bool full = false;
  LONG_PTR style = 0;
  WINDOWPLACEMENT placement = placement_record();
  int refits = 0;
};

Windowed& windowed() {
  static Windowed w;
  return w;
}

bool monitor_rect(HWND window, RECT& r) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) return false;
  r = monitor.rcMonitor;
  return true;
}

void cover(HWND window, const RECT& r) {
  SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
}

void enter(HWND window, Windowed& w) {
  RECT monitor;
  // Both queries come before any change, so if one fails the window stays as it was and full
  // remains false.
  if (!GetWindowPlacement(window, &w.placement) || !monitor_rect(window, monitor)) return;
  w.style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, w.style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
  cover(window, monitor);
  w.full = true;
  w.refits = 0;
}

void leave(HWND window, Windowed& w) {
  SetWindowLongPtrW(window, GWL_STYLE, w.style);
  SetWindowPlacement(window, &w.placement);
  // Moves and sizes nothing; SWP_FRAMECHANGED makes the system recompute the frame for the
  // restored style.
  SetWindowPos(window, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  w.full = false;
}

}  // namespace

void toggle_fullscreen() {
  const HWND window = window_handle();
  if (window == nullptr) return;
  Windowed& w = windowed();
  if (w.full) {
    leave(window, w);
  } else {
    enter(window, w);
  }
  layout_changed();
}

void keep_covering() {
  Windowed& w = windowed();
  const HWND window = window_handle();
  RECT monitor, now;
  // A window found in place does not reset refits; entering full screen, display_changed or
  // fullscreen_forget does.
  if (!w.full || w.refits >= MAX_REFITS || window == nullptr || IsIconic(window) ||
      !monitor_rect(window, monitor) || !GetWindowRect(window, &now) || EqualRect(&now, &monitor)) {
    return;
  }
  ++w.refits;
  cover(window, monitor);
}

void display_changed() {
  windowed().refits = 0;
  keep_covering();
}

bool is_fullscreen() {
  return windowed().full;
}

void fullscreen_forget() {
  windowed() = Windowed{};
}

}  // namespace platform::win32
