#include "platform/sdl/display/frame_fit.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform::sdl {
namespace {

struct Frame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// The client size that fits the room: the scale lowered to fit, or the 4:3 window shrunk.
void fit_size(SDL_Window* window, Settings& s, int room_w, int room_h) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (s.scale > 0) {
    std::vector<std::string> notes;
    const int fits = scale_for_desktop(s.scale, room_w, room_h, notes);
    if (fits == s.scale || fits == 0) return;  // fits, or not even at 1x: as it is
    for (const std::string& note : notes) std::fprintf(stderr, "dropline: %s\n", note.c_str());
    s.scale = fits;
    SDL_SetWindowSize(window, SCREEN_W * fits, SCREEN_H * fits);
  } else if (w > room_w || h > room_h) {
    const int fit_h = std::min(room_h, room_w * 3 / 4);
    SDL_SetWindowSize(window, fit_h * 4 / 3, fit_h);
  }
}

// The frame moved inside the usable area when it reaches past it.
void fit_place(SDL_Window* window, const Frame& f, const SDL_Rect& usable) {
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &w, &h);
  const bool inside = x - f.left >= usable.x && y - f.top >= usable.y &&
                      x + w + f.right <= usable.x + usable.w &&
                      y + h + f.bottom <= usable.y + usable.h;
  if (inside) return;
  const int room_w = usable.w - f.left - f.right, room_h = usable.h - f.top - f.bottom;
  SDL_SetWindowPosition(window, usable.x + f.left + std::max(0, (room_w - w) / 2),
                        usable.y + f.top + std::max(0, (room_h - h) / 2));
}

struct Pending {
  SDL_Window* window = nullptr;  // until the frame has been looked at
  Settings settings;
};

Pending& pending() {
  static Pending p;
  return p;
}

// True once the frame has been looked at (or there is none to wait for).
bool fit_once_framed(SDL_Window* window, Settings& s) {
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) return true;
  Frame f;
  if (SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right) != 0) return true;
  if (f.top + f.left + f.bottom + f.right == 0) return false;  // not framed yet
  SDL_Rect usable{};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
  if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return true;
  fit_size(window, s, usable.w - f.left - f.right, usable.h - f.top - f.bottom);
  fit_place(window, f, usable);
  return true;
}

}  // namespace

void keep_frame_on_desktop(SDL_Window* window, const Settings& s) {
  pending() = Pending{window, s};
  frame_fit_on_window_event();
}

void frame_fit_on_window_event() {
  Pending& p = pending();
  if (p.window != nullptr && fit_once_framed(p.window, p.settings)) p.window = nullptr;
}

}  // namespace platform::sdl
