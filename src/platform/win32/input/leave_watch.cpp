/*
 * Keeps a TrackMouseEvent request running for the window: a move arms it with the system's hover
 * time, a rest arms it again with RESTING_LOOK_MS, and its end resets the state.
 */
#include "platform/win32/input/leave_watch.h"

namespace platform::win32 {
namespace {

struct Watch {
  bool on = false;
  bool resting = false;
  POINT last{-1, -1};
};

Watch& watch() {
  static Watch w;
  return w;
}

// A leave watch with a hover after `hover_ms` (HOVER_DEFAULT: the system's hover time).
void arm(HWND window, DWORD hover_ms, bool resting) {
  TRACKMOUSEEVENT t{};
  t.cbSize = sizeof t;
  t.dwFlags = TME_LEAVE | TME_HOVER;
  t.hwndTrack = window;
  t.dwHoverTime = hover_ms;
  watch().on = TrackMouseEvent(&t) != 0;
  watch().resting = resting && watch().on;
}

}  // namespace

void leave_watch_moved(HWND window, POINT at) {
  Watch& w = watch();
  const bool moved = at.x != w.last.x || at.y != w.last.y;
  w.last = at;
  // A move message at an unchanged position leaves a resting watch alone, as Windows can send one
  // without real movement.
  if (!w.on || (w.resting && moved)) arm(window, HOVER_DEFAULT, false);
}

void leave_watch_rested(HWND window) {
  if (watch().on && !watch().resting) arm(window, RESTING_LOOK_MS, true);
}

void leave_watch_ended() {
  watch() = Watch{};
}

}  // namespace platform::win32
