#include "platform/web/display/display.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/common/pointer_state.h"
#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/web/audio/speaker.h"
#include "platform/web/input/pointer.h"
#include "platform/web/page.h"
#include "platform/web/time/clock.h"

namespace platform::web {
namespace {

// Largest canvas side the sharp scaling's first step may use.
constexpr int MAX_CANVAS_SIDE = 8192;

// What was last put on the canvas, to tell whether a new put is needed.
struct Shown {
  uint8_t palette[16] = {};
  bool pointer_drawn = false;
  int pointer_x = -1, pointer_y = -1;
};

struct Display {
  bool open = false;
  bool layout_dirty = true;
  bool stale = true;  // the canvas does not hold the frame (never put, or laid out anew)
  bool put_once = false;
  Rect rect{0, 0, SCREEN_W, SCREEN_H};
  Shown shown;
};

Display& display() {
  static Display d;
  return d;
}

void refresh_layout(Display& d) {
  if (!d.layout_dirty) return;
  d.layout_dirty = false;
  int page[3] = {SCREEN_W, SCREEN_H, 1000};
  web_page_size(page);
  d.rect = frame_viewport(page[0], page[1], false);
  const int k =
      is_whole_multiple(d.rect) ? 0 : sharp_factor(d.rect, MAX_CANVAS_SIDE, MAX_CANVAS_SIDE);
  web_display_place(d.rect.x, d.rect.y, d.rect.w, d.rect.h, k);
  d.stale = true;
}

// The pointer is drawn while shown and while the real pointer is over the picture.
bool pointer_drawn() {
  return pointer_visible() && pointer_over_picture();
}

// What the program changed: the frame or its palette.
bool program_changed(const Display& d) {
  const Frame& f = frame();
  return f.dirty || std::memcmp(f.palette, d.shown.palette, sizeof f.palette) != 0;
}

// What changed outside the program: the layout, the pointer.
bool outside_changed(const Display& d) {
  const detail::PointerBook& b = detail::pointer_book();
  if (d.stale || pointer_drawn() != d.shown.pointer_drawn) return true;
  return pointer_drawn() && (b.x != d.shown.pointer_x || b.y != d.shown.pointer_y);
}

// The frame as the canvas holds it, RGBA (bytes in that order).
uint32_t shown_rgba[SCREEN_H * SCREEN_W];

// Writes the frame's pixels into shown_rgba through the colours; the rectangle of the pixels
// that changed (w 0 when none did).
Rect convert_changed(const uint8_t (*src)[SCREEN_W], const uint32_t* colour) {
  int x0 = SCREEN_W, x1 = -1, y0 = SCREEN_H, y1 = -1;
  for (int y = 0; y < SCREEN_H; ++y) {
    uint32_t* row = shown_rgba + y * SCREEN_W;
    int first = -1, last = -1;
    for (int x = 0; x < SCREEN_W; ++x) {
      const uint32_t c = colour[src[y][x] & 15];
      if (row[x] == c) continue;
      row[x] = c;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  return x1 < 0 ? Rect{0, 0, 0, 0} : Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Palette indices to RGBA, through the pointer when it is drawn; only what changed is put on
// the canvas (a palette step of the idle effect is a small part of it), all of it when `whole`.
void put_frame(const uint8_t* palette, bool whole) {
  static uint8_t composed[SCREEN_H][SCREEN_W];
  const Frame& f = frame();
  const uint8_t(*src)[SCREEN_W] = f.pixels;
  if (pointer_drawn()) {
    compose_pointer(composed, f);
    src = composed;
  }
  uint32_t colour[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb c = ega_to_rgb(palette[i]);
    colour[i] = 0xFF000000u | (uint32_t{c.b} << 16) | (uint32_t{c.g} << 8) | c.r;
  }
  Rect r = convert_changed(src, colour);
  if (whole) r = Rect{0, 0, SCREEN_W, SCREEN_H};
  if (r.w == 0) return;
  web_display_put(reinterpret_cast<const uint8_t*>(shown_rgba), r.x, r.y, r.w, r.h);
}

void remember_shown(Display& d, const uint8_t* palette) {
  Frame& f = frame();
  const detail::PointerBook& b = detail::pointer_book();
  std::memmove(d.shown.palette, palette, sizeof d.shown.palette);
  d.shown.pointer_drawn = pointer_drawn();
  d.shown.pointer_x = b.x;
  d.shown.pointer_y = b.y;
  f.dirty = false;
  d.stale = false;
}

// Puts the whole frame as it is now, the pointer in where it shows.
void put_whole(Display& d) {
  refresh_layout(d);
  put_frame(frame().palette, true);
  remember_shown(d, frame().palette);
}

}  // namespace

void layout_changed() {
  display().layout_dirty = true;
}

Point page_to_frame(double x, double y) {
  Display& d = display();
  if (d.open) refresh_layout(d);
  // The centre of the device pixel under the position.
  return output_to_frame(d.rect, std::floor(x) + 0.5, std::floor(y) + 0.5);
}

FramePending present_pending() {
  Display& d = display();
  if (!d.open) return FramePending{};
  refresh_layout(d);
  return FramePending{program_changed(d), outside_changed(d)};
}

void present_frame(bool hold_palette) {
  Display& d = display();
  if (!d.open) return;
  refresh_layout(d);
  const uint8_t* palette = hold_palette ? d.shown.palette : frame().palette;
  put_frame(palette, d.stale);
  remember_shown(d, palette);
  if (d.put_once) return;
  d.put_once = true;
  // The first frame is the first complete screen; the speaker follows once it shows.
  web_figure("first-frame-ms", static_cast<double>(clock_us()) / 1000.0);
  audio_open();
}

}  // namespace platform::web

namespace platform {

void frame_changed() {
  frame().dirty = true;
  run::frame_changed();
  web::scheduler().note_frame_changed();  // the page shows frames only when the program rests
}

bool display_available() {
  return web_display_create() != 0;
}

bool display_open() {
  web::Display& d = web::display();
  if (d.open) return true;
  if (!display_available()) return false;
  d = web::Display{};
  d.open = true;
  web_display_show(1);
  return true;
}

// A replay ends on its last frame, which stays on the page with the console text over it (a
// replay at once has shown nothing before).
void display_close() {
  web::Display& d = web::display();
  if (!d.open) return;
  const bool keep = run::replaying();
  if (keep) web::put_whole(d);
  web::audio_close();
  web_display_show(keep ? 2 : 0);
  d.open = false;
}

}  // namespace platform
