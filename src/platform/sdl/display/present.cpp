#include "platform/sdl/display/present.h"

#include <algorithm>

#include "platform/common/run_session.h"
#include "platform/common/sharp_scale.h"
#include "platform/common/shown_frame.h"
#include "platform/platform.h"
#include "platform/sdl/display/present_trace.h"
#include "platform/sdl/display/window.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

struct Presenter {
  SDL_Renderer* renderer = nullptr;
  // 640 x 350, drawn nearest-neighbour when the viewport is a whole multiple of the frame.
  SDL_Texture* frame_texture = nullptr;
  // The viewport's size, sharp scaled on the CPU and drawn as it is; otherwise.
  SDL_Texture* scaled_texture = nullptr;
  SharpScaler scaler;
  bool square_pixels = false;
  bool layout_dirty = true;
  bool window_dirty = true;
  Rect viewport{0, 0, SCREEN_W, SCREEN_H};
  ShownFrame shown;
  PresentTrace trace;
};

Presenter& presenter() {
  static Presenter p;
  return p;
}

void destroy_texture(SDL_Texture*& t) {
  if (t != nullptr) SDL_DestroyTexture(t);
  t = nullptr;
}

void destroy_textures(Presenter& p) {
  destroy_texture(p.frame_texture);
  destroy_texture(p.scaled_texture);
  p.scaler = SharpScaler{};
}

SDL_Texture* make_texture(Presenter& p, int w, int h) {
  SDL_Texture* t =
      SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (t != nullptr) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  return t;
}

// The texture for the current viewport; the frame's own size when no texture of the
// viewport's size can be had (the picture is then only nearest-neighbour scaled). No larger
// than the largest display: a window far larger than the screen gets its picture stretched
// from one of the display's size, not a texture without limit.
bool fit_textures(Presenter& p) {
  const Rect& v = p.viewport;
  if (!is_whole_multiple(v)) {
    const Size most = largest_display();
    const Rect t = fit_within(v.w, v.h, most.w, most.h);
    if (p.scaled_texture != nullptr && p.scaler.out_w == t.w && p.scaler.out_h == t.h) return true;
    destroy_textures(p);
    p.scaled_texture = make_texture(p, t.w, t.h);
    if (p.scaled_texture != nullptr) {
      sharp_scaler_fit(p.scaler, SCREEN_W, SCREEN_H, sharp_factor(t, 0, 0), t.w, t.h);
      return true;
    }
  }
  if (p.frame_texture != nullptr) return true;
  destroy_textures(p);
  p.frame_texture = make_texture(p, SCREEN_W, SCREEN_H);
  return p.frame_texture != nullptr;
}

bool refresh_layout(Presenter& p) {
  if (!p.layout_dirty) return true;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(p.renderer, &w, &h);
  p.viewport = frame_viewport(w, h, p.square_pixels);
  if (!fit_textures(p)) return false;
  p.layout_dirty = false;
  return true;
}

void fill_frame_texture(uint8_t* dst, int pitch, const uint8_t (*src)[SCREEN_W],
                        const uint32_t (&colour)[16]) {
  for (int y = 0; y < SCREEN_H; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(dst + y * pitch);
    for (int x = 0; x < SCREEN_W; ++x) row[x] = colour[src[y][x] & 15];
  }
}

void upload(Presenter& p, const uint8_t (*src)[SCREEN_W], const uint32_t (&colour)[16]) {
  SDL_Texture* t = p.scaled_texture != nullptr ? p.scaled_texture : p.frame_texture;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return;
  auto* dst = static_cast<uint8_t*>(pixels);
  if (t == p.scaled_texture) {
    sharp_scale(p.scaler, &src[0][0], SCREEN_W, colour, dst, pitch);
  } else {
    fill_frame_texture(dst, pitch, src, colour);
  }
  SDL_UnlockTexture(t);
}

void draw(Presenter& p) {
  SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
  SDL_RenderClear(p.renderer);
  const SDL_Rect dst{p.viewport.x, p.viewport.y, p.viewport.w, p.viewport.h};
  SDL_Texture* t = p.scaled_texture != nullptr ? p.scaled_texture : p.frame_texture;
  SDL_RenderCopy(p.renderer, t, nullptr, &dst);
  SDL_RenderPresent(p.renderer);
}

void remember_shown(Presenter& p, const uint8_t* palette) {
  platform::remember_shown(p.shown, palette);
  p.window_dirty = false;
}

// While a palette change made ahead of the clock is held back, the palette shown stays. Only
// the palette is held: in the idle poll loops that run ahead it is all the program changes.
void present_now(Presenter& p, bool hold_palette) {
  const uint64_t start = clock_us();
  if (!refresh_layout(p)) return;
  const bool drawn = frame().dirty;
  const uint8_t* palette = hold_palette ? p.shown.palette : frame().palette;
  const uint8_t(*src)[SCREEN_W] = shown_pixels();
  uint32_t colour[16];
  argb_colours(palette, colour);
  upload(p, src, colour);
  draw(p);
  trace_present(p.trace, start, clock_us(), drawn, src, palette);
  remember_shown(p, palette);
}

}  // namespace

bool presenter_open(SDL_Renderer* renderer, bool square_pixels, bool trace_startup) {
  Presenter& p = presenter();
  p = Presenter{};
  p.renderer = renderer;
  p.square_pixels = square_pixels;
  p.trace = make_present_trace(trace_startup);
  if (!refresh_layout(p)) {
    p.renderer = nullptr;
    return false;
  }
  return true;
}

void presenter_close() {
  Presenter& p = presenter();
  destroy_textures(p);
  p = Presenter{};
}

void presenter_reset() {
  Presenter& p = presenter();
  if (p.renderer == nullptr) return;
  destroy_textures(p);
  layout_changed();
}

void layout_changed() {
  presenter().layout_dirty = true;
  presenter().window_dirty = true;
}

void window_needs_frame() {
  presenter().window_dirty = true;
}

FramePending present_pending() {
  const Presenter& p = presenter();
  if (p.renderer == nullptr) return FramePending{};
  return FramePending{program_changed(p.shown), p.window_dirty || pointer_changed(p.shown)};
}

void present_frame(bool hold_palette) {
  Presenter& p = presenter();
  if (p.renderer != nullptr) present_now(p, hold_palette);
}

Rect frame_rect() {
  Presenter& p = presenter();
  if (p.renderer != nullptr) refresh_layout(p);
  return p.viewport;
}

}  // namespace platform::sdl

namespace platform {

void frame_changed() {
  frame().dirty = true;
  run::frame_changed();
  sdl::scheduler().frame_changed();
}

}  // namespace platform
