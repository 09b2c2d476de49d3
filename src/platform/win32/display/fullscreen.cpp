#include "platform/win32/display/fullscreen.h"

#include "platform/win32/display/present.h"
#include "platform/win32/display/window.h"

namespace platform::win32 {
namespace {

WINDOWPLACEMENT placement_record() {
  WINDOWPLACEMENT p{};
  p.length = sizeof p;
  return p;
}

struct Windowed {
  bool full = false;
  LONG_PTR style = 0;
  WINDOWPLACEMENT placement = placement_record();
};

Windowed& windowed() {
  static Windowed w;
  return w;
}

void enter(HWND window, Windowed& w) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetWindowPlacement(window, &w.placement) ||
      !GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
    return;
  }
  w.style = GetWindowLongPtrW(window, GWL_STYLE);
  SetWindowLongPtrW(window, GWL_STYLE, w.style & ~static_cast<LONG_PTR>(WS_OVERLAPPEDWINDOW));
  const RECT& r = monitor.rcMonitor;
  SetWindowPos(window, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  w.full = true;
}

void leave(HWND window, Windowed& w) {
  SetWindowLongPtrW(window, GWL_STYLE, w.style);
  SetWindowPlacement(window, &w.placement);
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

bool is_fullscreen() {
  return windowed().full;
}

void fullscreen_forget() {
  windowed() = Windowed{};
}

}  // namespace platform::win32
