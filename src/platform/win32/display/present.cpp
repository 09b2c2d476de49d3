#include "platform/win32/display/present.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/common/pointer_state.h"
#include "platform/common/sharp_scale.h"
#include "platform/platform.h"
#include "platform/win32/display/window.h"
#include "platform/win32/time/clock.h"
#include "platform/win32/time/schedule.h"
#include "platform/win32/time/services.h"

namespace platform::win32 {
namespace {

constexpr uint64_t FRAMES_PER_SECOND = 60;
// frame_changed looks at the clock only every so many calls: some callers plot pixel by pixel.
constexpr unsigned CLOCK_CHECK_EVERY = 8;
// Drawing that goes on this long without a wait or a poll is shown while under way.
constexpr uint64_t LONG_DRAWING_MS = 100;

// What was last put on the screen, to tell whether a new frame is needed.
struct Shown {
  uint8_t palette[16] = {};
  bool pointer_visible = false;
  int pointer_x = -1, pointer_y = -1;
};

struct Presenter {
  HWND window = nullptr;
  bool square_pixels = false;
  bool trace_startup = false;
  bool layout_dirty = true;
  bool window_dirty = true;
  int client_w = 0, client_h = 0;
  Rect viewport{0, 0, SCREEN_W, SCREEN_H};
  SharpScaler scaler;
  std::vector<uint32_t> picture;  // the viewport's pixels, top row first
  uint64_t last_present = 0;
  uint64_t last_rest = 0;
  uint64_t hold_until = 0;  // changes made ahead of the clock show no earlier than this
  unsigned change_calls = 0;
  uint64_t cost = 0;
  unsigned presents = 0;
  bool drawn_seen = false;
  Shown shown;
};

Presenter& presenter() {
  static Presenter p;
  return p;
}

uint64_t frame_interval() {
  return clock_rate() / FRAMES_PER_SECOND;
}

void refresh_layout(Presenter& p) {
  if (!p.layout_dirty) return;
  RECT r{};
  GetClientRect(p.window, &r);
  p.client_w = std::max<int>(r.right - r.left, 1);
  p.client_h = std::max<int>(r.bottom - r.top, 1);
  p.viewport = frame_viewport(p.client_w, p.client_h, p.square_pixels);
  const Rect& v = p.viewport;
  p.picture.assign(static_cast<size_t>(v.w) * static_cast<size_t>(v.h), 0);
  sharp_scaler_fit(p.scaler, SCREEN_W, SCREEN_H, sharp_factor(v, 0, 0), v.w, v.h);
  p.layout_dirty = false;
}

bool pointer_changed(const Presenter& p) {
  const detail::PointerBook& b = detail::pointer_book();
  const bool visible = pointer_visible();
  if (visible != p.shown.pointer_visible) return true;
  return visible && (b.x != p.shown.pointer_x || b.y != p.shown.pointer_y);
}

bool program_changed(const Presenter& p) {
  const Frame& f = frame();
  return f.dirty || std::memcmp(f.palette, p.shown.palette, sizeof f.palette) != 0;
}

bool holding(const Presenter& p, uint64_t now) {
  return now < p.hold_until;
}

// While a change made ahead of the clock is held back, the palette shown stays.
const uint8_t* palette_to_show(const Presenter& p, uint64_t now) {
  return holding(p, now) ? p.shown.palette : frame().palette;
}

void colours_of(const uint8_t* palette, uint32_t (&colour)[16]) {
  for (int i = 0; i < 16; ++i) {
    const Rgb c = ega_to_rgb(palette[i]);
    colour[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  }
}

const uint8_t (*shown_pixels())[SCREEN_W] {
  static uint8_t composed[SCREEN_H][SCREEN_W];
  const Frame& f = frame();
  if (!pointer_visible()) return f.pixels;
  compose_pointer(composed, f);
  return composed;
}

void paint_bars(HDC dc, const Presenter& p) {
  const Rect& v = p.viewport;
  const RECT bars[4] = {{0, 0, p.client_w, v.y},
                        {0, v.y + v.h, p.client_w, p.client_h},
                        {0, v.y, v.x, v.y + v.h},
                        {v.x + v.w, v.y, p.client_w, v.y + v.h}};
  const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  for (const RECT& r : bars) {
    if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, black);
  }
}

// The picture, 32 bits a pixel with the rows top first (a negative height), as it is.
void put_picture(HDC dc, const Presenter& p) {
  const Rect& v = p.viewport;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = v.w;
  info.bmiHeader.biHeight = -v.h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(dc, v.x, v.y, static_cast<DWORD>(v.w), static_cast<DWORD>(v.h), 0, 0, 0,
                    static_cast<UINT>(v.h), p.picture.data(), &info, DIB_RGB_COLORS);
}

void trace(Presenter& p, bool drawn) {
  p.presents++;
  if (!p.trace_startup) return;
  const double ms = static_cast<double>(p.last_present - clock_start()) * 1000.0 /
                    static_cast<double>(clock_rate());
  if (p.presents == 1) std::fprintf(stderr, "dropline: first frame presented at %.1f ms\n", ms);
  if (drawn && !p.drawn_seen) {
    std::fprintf(stderr, "dropline: first drawn frame presented at %.1f ms\n", ms);
  }
  p.drawn_seen = p.drawn_seen || drawn;
}

void remember_shown(Presenter& p, const uint8_t* palette) {
  const detail::PointerBook& b = detail::pointer_book();
  std::memmove(p.shown.palette, palette, sizeof p.shown.palette);
  p.shown.pointer_visible = pointer_visible();
  p.shown.pointer_x = b.x;
  p.shown.pointer_y = b.y;
  frame().dirty = false;
  p.window_dirty = false;
}

void present_now(Presenter& p) {
  const uint64_t start = clock_now();
  refresh_layout(p);
  const bool drawn = frame().dirty;
  const uint8_t* palette = palette_to_show(p, start);
  uint32_t colour[16];
  colours_of(palette, colour);
  sharp_scale(p.scaler, &shown_pixels()[0][0], SCREEN_W, colour,
              reinterpret_cast<uint8_t*>(p.picture.data()), p.viewport.w * 4);
  if (HDC dc = GetDC(p.window)) {
    paint_bars(dc, p);
    put_picture(dc, p);
    ReleaseDC(p.window, dc);
  }
  p.last_present = clock_now();
  p.cost = std::max(p.last_present - start, p.cost - p.cost / 16);
  trace(p, drawn);
  remember_shown(p, palette);
}

}  // namespace

void presenter_open(HWND window, bool square_pixels, bool trace_startup) {
  Presenter& p = presenter();
  p = Presenter{};
  p.window = window;
  p.square_pixels = square_pixels;
  p.trace_startup = trace_startup;
  p.last_rest = clock_now();
}

void presenter_close() {
  presenter() = Presenter{};
}

void layout_changed() {
  presenter().layout_dirty = true;
  presenter().window_dirty = true;
}

void window_needs_frame() {
  presenter().window_dirty = true;
}

uint64_t present_due_in(uint64_t now) {
  const Presenter& p = presenter();
  if (p.window == nullptr || IsIconic(p.window)) return NOT_PENDING;
  const bool program = program_changed(p);
  const bool outside = p.window_dirty || pointer_changed(p);
  if (!program && !outside) return NOT_PENDING;
  const uint64_t age = now - p.last_present;
  uint64_t due = p.presents == 0 || age >= frame_interval() ? 0 : frame_interval() - age;
  if (!outside && holding(p, now)) due = std::max(due, p.hold_until - now);
  return due;
}

uint64_t present_cost() {
  return presenter().cost;
}

void present_if_due() {
  if (present_due_in(clock_now()) != 0) return;
  present_now(presenter());
}

void program_rested() {
  presenter().last_rest = clock_now();
}

Rect frame_rect() {
  Presenter& p = presenter();
  if (p.window != nullptr) refresh_layout(p);
  return p.viewport;
}

}  // namespace platform::win32

namespace platform {

void frame_changed() {
  frame().dirty = true;
  win32::Presenter& p = win32::presenter();
  if (p.window == nullptr) return;
  // A change made while the program's polls run ahead of the clock belongs to their time.
  p.hold_until = std::max(p.hold_until, win32::run_ahead_until());
  if (++p.change_calls % win32::CLOCK_CHECK_EVERY != 0) return;
  const uint64_t now = win32::clock_now();
  if (now - p.last_rest < win32::ms_to_counts(win32::LONG_DRAWING_MS)) return;
  if (now - p.last_present < win32::frame_interval()) return;
  win32::pump_messages();
  win32::present_if_due();
}

}  // namespace platform
