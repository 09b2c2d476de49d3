/*
 * Presents run on a single Presenter whose flags say how much has to be redrawn. layout_changed
 * and window_needs_frame only set those flags. present_frame then brings the viewport, scaler and
 * picture up to date, scales the whole frame or just its changed parts into the picture, puts that
 * in the window and records what was shown; present_pending compares against that record.
 * presenter_open has to come first, since without a window handle nothing is drawn.
 */
#include "platform/win32/display/present.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/common/changed_area.h"
#include "platform/common/run_session.h"
#include "platform/common/sharp_scale.h"
#include "platform/common/shown_frame.h"
#include "platform/platform.h"
#include "platform/win32/display/window.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

struct Presenter {
  HWND window = nullptr;
  bool square_pixels = false;
  bool trace_startup = false;
  // layout_dirty means the sizes and the scaler are stale, window_dirty that the window's own
  // pixels are; refresh_layout clears the first, the end of a present the second.
  bool layout_dirty = true;
  bool window_dirty = true;
  int client_w = 0, client_h = 0;
  Rect viewport{0, 0, SCREEN_W, SCREEN_H};
  SharpScaler scaler;
  std::vector<uint32_t> picture;  // the viewport's pixels, top row first
  unsigned presents = 0;
  bool drawn_seen = false;
  ShownFrame shown;
  // The frame as last shown, for the next present to find what changed.
  ShownPicture last;
};

Presenter& presenter() {
  static Presenter p;
  return p;
}

void refresh_layout(Presenter& p) {
  if (!p.layout_dirty) return;
  RECT r{};
  GetClientRect(p.window, &r);
  // At least 1 by 1, so that an empty client area still gives a size to fit the viewport to.
  p.client_w = std::max<int>(r.right - r.left, 1);
  p.client_h = std::max<int>(r.bottom - r.top, 1);
  p.viewport = frame_viewport(p.client_w, p.client_h, p.square_pixels);
  const Rect& v = p.viewport;
  // This wipes the picture, so the next present has to scale the whole frame into it; changed
  // parts alone would leave the rest black.
  p.picture.assign(static_cast<size_t>(v.w) * static_cast<size_t>(v.h), 0);
  sharp_scaler_fit(p.scaler, SCREEN_W, SCREEN_H, sharp_factor(v, 0, 0), v.w, v.h);
  p.layout_dirty = false;
}

void paint_bars(HDC dc, const Presenter& p) {
  const Rect& v = p.viewport;
  // Top, bottom, left, right. In an 800 x 480 client with a 640 x 480 viewport at (80, 0), the
  // first two have no height and are skipped, and the sides cover x from 0 to 80 and from 720 to
  // 800.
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
  const double ms = static_cast<double>(clock_us()) / 1000.0;
  if (p.presents == 1) std::fprintf(stderr, "dropline: first frame presented at %.1f ms\n", ms);
  if (drawn && !p.drawn_seen) {
    std::fprintf(stderr, "dropline: first drawn frame presented at %.1f ms\n", ms);
  }
  p.drawn_seen = p.drawn_seen || drawn;
}

void remember_shown(Presenter& p, const uint8_t* palette) {
  platform::remember_shown(p.shown, palette);
  p.window_dirty = false;
}

void show_whole(Presenter& p, const uint8_t (*pixels)[SCREEN_W], const uint32_t* colour) {
  sharp_scale(p.scaler, &pixels[0][0], SCREEN_W, colour,
              reinterpret_cast<uint8_t*>(p.picture.data()), p.viewport.w * 4);
  if (HDC dc = GetDC(p.window)) {
    paint_bars(dc, p);
    put_picture(dc, p);
    ReleaseDC(p.window, dc);
  }
}

// Only what changed since the last present: each changed part of the frame scaled again into
// the picture, and the picture put on the window through a clip of those parts.
void show_changes(Presenter& p, const uint8_t (*pixels)[SCREEN_W], const uint32_t (&colour)[16]) {
  HRGN clip = nullptr;
  for (const Rect& area : take_changes(p.last, pixels, colour)) {
    const Rect part = sharp_output_part(p.scaler, area);
    if (part.w == 0) continue;
    sharp_scale_part(p.scaler, &pixels[0][0], SCREEN_W, colour,
                     reinterpret_cast<uint8_t*>(p.picture.data()), p.viewport.w * 4, part);
    const int x = p.viewport.x + part.x, y = p.viewport.y + part.y;
    // A region leaves out its right and bottom edges, so a part 8 wide at x 100 covers 100 to 107.
    HRGN r = CreateRectRgn(x, y, x + part.w, y + part.h);
    if (clip == nullptr) {
      // The first region becomes the clip itself; later ones are merged into it and deleted.
      clip = r;
    } else {
      CombineRgn(clip, clip, r, RGN_OR);
      DeleteObject(r);
    }
  }
  if (clip == nullptr) return;
  if (HDC dc = GetDC(p.window)) {
    SelectClipRgn(dc, clip);
    put_picture(dc, p);
    ReleaseDC(p.window, dc);
  }
  // SelectClipRgn works on a copy, so the region is still this function's to delete.
  DeleteObject(clip);
}

// A change of layout, a window that lost its contents or the first present shows the whole
// window; any other shows what changed.
void present_now(Presenter& p, bool hold_palette) {
  // Read before refresh_layout, which clears layout_dirty.
  const bool whole = p.layout_dirty || p.window_dirty || !p.last.known;
  refresh_layout(p);
  const bool drawn = frame().dirty;
  const uint8_t* palette = hold_palette ? p.shown.palette : frame().palette;
  const uint8_t(*pixels)[SCREEN_W] = shown_pixels();
  uint32_t colour[16];
  argb_colours(palette, colour);
  if (whole) {
    show_whole(p, pixels, colour);
    picture_shown_whole(p.last, pixels, colour);
  } else {
    show_changes(p, pixels, colour);
  }
  trace(p, drawn);
  remember_shown(p, palette);
}

}  // namespace

void presenter_open(HWND window, bool square_pixels, bool trace_startup) {
  Presenter& p = presenter();
  // The fresh state has both dirty flags set, so the first present after opening is a whole one.
  p = Presenter{};
  p.window = window;
  p.square_pixels = square_pixels;
  p.trace_startup = trace_startup;
}

void presenter_close() {
  presenter() = Presenter{};
}

void layout_changed() {
  presenter().layout_dirty = true;
  // Set as well because frame_rect may refresh the layout, and so clear layout_dirty, before the
  // next present; this flag still makes that present a whole one.
  presenter().window_dirty = true;
}

void window_needs_frame() {
  presenter().window_dirty = true;
}

FramePending present_pending() {
  const Presenter& p = presenter();
  if (p.window == nullptr || IsIconic(p.window)) return FramePending{};
  return FramePending{program_changed(p.shown), p.window_dirty || pointer_changed(p.shown)};
}

void present_frame(bool hold_palette) {
  Presenter& p = presenter();
  if (p.window != nullptr) present_now(p, hold_palette);
}

// Refreshes a stale layout first, so that positions are mapped with the current client size even
// between a resize and the next present.
Rect frame_rect() {
  Presenter& p = presenter();
  if (p.window != nullptr) refresh_layout(p);
  return p.viewport;
}

}  // namespace platform::win32

namespace platform {

void frame_changed() {
  frame().dirty = true;
  run::frame_changed();
  win32::scheduler().frame_changed();
}

}  // namespace platform
