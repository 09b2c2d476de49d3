#include "platform/sdl/display/present.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/common/changed_area.h"
#include "platform/common/run_session.h"
#include "platform/common/sharp_scale.h"
#include "platform/common/shown_frame.h"
#include "platform/platform.h"
#include "platform/sdl/display/present_trace.h"
#include "platform/sdl/display/renderer.h"
#include "platform/sdl/display/window.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

// Two ways to the window. Where SDL gives the window's own pixels (SDL_GetWindowSurface: on X11
// an image shared with the server), the picture is sharp scaled straight into them and only the
// rectangles that changed are sent. Where it does not (Wayland: SDL has no window surface of its
// own there, only one through a renderer, which the framebuffer hint turns off), a renderer
// shows a texture, and every present draws and presents the whole window, as SDL's renderers
// present nothing less.
struct Presenter {
  SDL_Window* window = nullptr;
  bool on_surface = false;
  ShownPicture picture;  // on the surface: what its pixels show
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

// Back to its first state, in place: a Presenter{} to assign from would put a whole picture on
// the stack.
void reset(Presenter& p) {
  std::destroy_at(&p);
  std::construct_at(&p);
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

void output_size_of(const Presenter& p, int& w, int& h) {
  if (p.on_surface) {
    SDL_GetWindowSizeInPixels(p.window, &w, &h);
  } else {
    SDL_GetRendererOutputSize(p.renderer, &w, &h);
  }
}

// On the surface the scaler writes the viewport's own pixels; a whole multiple is a sharp scale
// whose taps take one frame pixel each.
void fit_scaler(Presenter& p) {
  const Rect& v = p.viewport;
  if (p.scaler.out_w == v.w && p.scaler.out_h == v.h) return;
  sharp_scaler_fit(p.scaler, SCREEN_W, SCREEN_H, sharp_factor(v, 0, 0), v.w, v.h);
}

bool refresh_layout(Presenter& p) {
  if (!p.layout_dirty) return true;
  int w = 0, h = 0;
  output_size_of(p, w, h);
  p.viewport = frame_viewport(w, h, p.square_pixels);
  if (p.on_surface) {
    fit_scaler(p);
  } else if (!fit_textures(p)) {
    return false;
  }
  p.layout_dirty = false;
  return true;
}

// The window surface in the colour layout the scaler writes (0xAARRGGBB words), or none.
SDL_Surface* usable_surface(SDL_Window* window) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  if (s == nullptr) return nullptr;
  const Uint32 f = s->format->format;
  return f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888 ? s : nullptr;
}

// The whole window: black, the picture in the viewport.
void surface_whole(Presenter& p, SDL_Surface* s, uint8_t* at, const uint8_t (*src)[SCREEN_W],
                   const uint32_t (&colour)[16]) {
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
  sharp_scale(p.scaler, &src[0][0], SCREEN_W, colour, at, s->pitch);
  picture_shown_whole(p.picture, src, colour);
}

// The rectangles of the picture that changed, each scaled again: the window's rectangles.
std::vector<SDL_Rect> surface_changes(Presenter& p, SDL_Surface* s, uint8_t* at,
                                      const uint8_t (*src)[SCREEN_W],
                                      const uint32_t (&colour)[16]) {
  std::vector<SDL_Rect> changed;
  for (const Rect& r : take_changes(p.picture, src, colour)) {
    const Rect out = sharp_output_part(p.scaler, r);
    if (out.w == 0) continue;
    sharp_scale_part(p.scaler, &src[0][0], SCREEN_W, colour, at, s->pitch, out);
    changed.push_back(SDL_Rect{p.viewport.x + out.x, p.viewport.y + out.y, out.w, out.h});
  }
  return changed;
}

// A change of layout or a window that lost its contents is shown whole, anything else by the
// rectangles that changed (none: nothing is sent).
void surface_present(Presenter& p, const uint8_t (*src)[SCREEN_W], const uint32_t (&colour)[16]) {
  SDL_Surface* s = usable_surface(p.window);
  if (s == nullptr || SDL_LockSurface(s) != 0) return;
  auto* at = static_cast<uint8_t*>(s->pixels) +
             static_cast<std::ptrdiff_t>(p.viewport.y) * s->pitch +
             static_cast<std::ptrdiff_t>(p.viewport.x) * 4;
  const bool whole = p.window_dirty || !p.picture.known;
  std::vector<SDL_Rect> changed;
  if (whole) {
    surface_whole(p, s, at, src, colour);
  } else {
    changed = surface_changes(p, s, at, src, colour);
  }
  SDL_UnlockSurface(s);
  if (whole) {
    SDL_UpdateWindowSurface(p.window);
  } else if (!changed.empty()) {
    SDL_UpdateWindowSurfaceRects(p.window, changed.data(), static_cast<int>(changed.size()));
  }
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
  if (p.on_surface) {
    surface_present(p, src, colour);
  } else {
    upload(p, src, colour);
    draw(p);
  }
  trace_present(p.trace, start, clock_us(), drawn, src, palette);
  remember_shown(p, palette);
  frame_shown();
}

}  // namespace

bool presenter_open(SDL_Window* window, bool square_pixels, bool trace_startup) {
  Presenter& p = presenter();
  reset(p);
  p.window = window;
  p.square_pixels = square_pixels;
  p.trace = make_present_trace(trace_startup);
  // A renderer named in SDL_RENDER_DRIVER is the player's choice.
  p.on_surface =
      SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr && usable_surface(window) != nullptr;
  if (!p.on_surface) p.renderer = make_renderer(window);
  if ((p.on_surface || p.renderer != nullptr) && refresh_layout(p)) return true;
  presenter_close();
  return false;
}

void presenter_close() {
  Presenter& p = presenter();
  destroy_textures(p);
  if (p.renderer != nullptr) SDL_DestroyRenderer(p.renderer);
  reset(p);
}

void presenter_reset() {
  Presenter& p = presenter();
  if (p.renderer == nullptr) return;
  destroy_textures(p);
  layout_changed();
}

void output_size(int& w, int& h) {
  const Presenter& p = presenter();
  w = h = 1;
  if (p.window != nullptr) output_size_of(p, w, h);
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
  if (p.window == nullptr) return FramePending{};
  return FramePending{program_changed(p.shown), p.window_dirty || pointer_changed(p.shown)};
}

void present_frame(bool hold_palette) {
  Presenter& p = presenter();
  if (p.window != nullptr) present_now(p, hold_palette);
}

Rect frame_rect() {
  Presenter& p = presenter();
  if (p.window != nullptr) refresh_layout(p);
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
