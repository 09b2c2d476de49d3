/*
 * Puts the program's 16-colour frame on the window and decides when that is needed. One static
 * Presenter holds the renderer, the textures, the layout and a record of what was last shown.
 * Outside events set dirty flags; present_if_due compares the frame with that record, and
 * present_now then does layout, upload, drawing and bookkeeping in that order. Until
 * presenter_open succeeds nothing is pending, and frame_changed only marks the frame.
 */
#include "platform/sdl/window/present.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/sdl/input/events.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

constexpr uint64_t FRAMES_PER_SECOND = 60;
// frame_changed looks at the clock only every so many calls: some callers plot pixel by pixel.
constexpr unsigned CLOCK_CHECK_EVERY = 8;

// What was last put on the screen, to tell whether a new frame is needed.
struct Shown {
  uint8_t palette[16] = {};
  bool pointer_visible = false;
  int pointer_x = -1, pointer_y = -1;
};

struct Presenter {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame_texture = nullptr;  // 640 x 350, drawn nearest-neighbour
  SDL_Texture* sharp_texture = nullptr;  // 640k x 350k, drawn linear; null when k is exact
  int sharp_k = 0;
  bool square_pixels = false;
  bool trace_startup = false;
  bool layout_dirty = true;
  bool window_dirty = true;
  Rect viewport{0, 0, SCREEN_W, SCREEN_H};
  uint64_t last_present = 0;
  unsigned presents = 0;
  bool traced_drawn = false;
  unsigned change_calls = 0;
  uint64_t cost = 0;  // how long a present takes: the longest lately, slowly forgotten
  Shown shown;
};

Presenter& presenter() {
  static Presenter p;
  return p;
}

uint64_t frame_interval() {
  return clock_rate() / FRAMES_PER_SECOND;
}

void destroy_texture(SDL_Texture*& t) {
  if (t != nullptr) SDL_DestroyTexture(t);
  t = nullptr;
}

bool make_frame_texture(Presenter& p) {
  p.frame_texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, SCREEN_W, SCREEN_H);
  if (p.frame_texture == nullptr) return false;
  SDL_SetTextureScaleMode(p.frame_texture, SDL_ScaleModeNearest);
  return true;
}

// The intermediate texture of sharp scaling for the current viewport; none when the frame
// scales by a whole number or the renderer cannot draw into textures (then nearest only).
void fit_sharp_texture(Presenter& p) {
  // k 0 means no intermediate texture. If the creation below fails, sharp_k also stays 0:
  // draw_frame stretches frame_texture directly, and the next layout refresh tries again.
  int k = 0;
  if (!is_whole_multiple(p.viewport) && SDL_RenderTargetSupported(p.renderer)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(p.renderer, &info);
    k = sharp_factor(p.viewport, info.max_texture_width, info.max_texture_height);
  }
  if (k == p.sharp_k && (k == 0 || p.sharp_texture != nullptr)) return;
  destroy_texture(p.sharp_texture);
  p.sharp_k = 0;
  if (k == 0) return;
  p.sharp_texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_TARGET, SCREEN_W * k, SCREEN_H * k);
  if (p.sharp_texture == nullptr) return;
  SDL_SetTextureScaleMode(p.sharp_texture, SDL_ScaleModeLinear);
  p.sharp_k = k;
}

void refresh_layout(Presenter& p) {
  if (!p.layout_dirty) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(p.renderer, &w, &h);
  p.viewport = frame_viewport(w, h, p.square_pixels);
  fit_sharp_texture(p);
  p.layout_dirty = false;
}

bool pointer_changed(const Presenter& p) {
  const detail::PointerBook& b = detail::pointer_book();
  const bool visible = pointer_visible();
  if (visible != p.shown.pointer_visible) return true;
  return visible && (b.x != p.shown.pointer_x || b.y != p.shown.pointer_y);
}

bool frame_pending(const Presenter& p) {
  const Frame& f = frame();
  // Comparing the palette catches a colour change made without setting dirty.
  return f.dirty || p.window_dirty || pointer_changed(p) ||
         std::memcmp(f.palette, p.shown.palette, sizeof f.palette) != 0;
}

// Palette indices to ARGB in the streaming texture, through the pointer when it shows.
void upload_frame(Presenter& p) {
  static uint8_t composed[SCREEN_H][SCREEN_W];
  const Frame& f = frame();
  const uint8_t(*src)[SCREEN_W] = f.pixels;
  if (pointer_visible()) {
    compose_pointer(composed, f);
    src = composed;
  }
  uint32_t colour[16];
  for (int i = 0; i < 16; ++i) {
    const Rgb c = ega_to_rgb(f.palette[i]);
    colour[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(p.frame_texture, nullptr, &pixels, &pitch) != 0) return;
  for (int y = 0; y < SCREEN_H; ++y) {
    // pitch is in bytes and may be more than 640 * 4, so the row is found before the cast to
    // pixels.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    // The mask keeps the index within the 16 colours: 0x1F reads entry 15.
    for (int x = 0; x < SCREEN_W; ++x) row[x] = colour[src[y][x] & 15];
  }
  SDL_UnlockTexture(p.frame_texture);
}

void draw_frame(Presenter& p) {
  SDL_Texture* source = p.frame_texture;
  if (p.sharp_texture != nullptr) {
    // The frame is first enlarged by exactly k with hard edges; the linear copy below then fits it
    // to the viewport, so blending stays near the edges of the enlarged pixels. The target goes
    // back to null before the clear, or the window itself would not be drawn.
    SDL_SetRenderTarget(p.renderer, p.sharp_texture);
    SDL_RenderCopy(p.renderer, p.frame_texture, nullptr, nullptr);
    SDL_SetRenderTarget(p.renderer, nullptr);
    source = p.sharp_texture;
  }
  SDL_SetRenderDrawColor(p.renderer, 0, 0, 0, 255);
  SDL_RenderClear(p.renderer);
  const SDL_Rect dst{p.viewport.x, p.viewport.y, p.viewport.w, p.viewport.h};
  SDL_RenderCopy(p.renderer, source, nullptr, &dst);
  SDL_RenderPresent(p.renderer);
}

// Runs after the drawing. Without clearing both flags here, frame_pending would stay true and the
// same frame would be presented again at every interval.
void remember_shown(Presenter& p) {
  Frame& f = frame();
  const detail::PointerBook& b = detail::pointer_book();
  std::memcpy(p.shown.palette, f.palette, sizeof f.palette);
  p.shown.pointer_visible = pointer_visible();
  p.shown.pointer_x = b.x;
  p.shown.pointer_y = b.y;
  f.dirty = false;
  p.window_dirty = false;
}

void trace_present(Presenter& p, uint64_t now, bool drawn) {
  if (!p.trace_startup) return;
  const double ms = counts_to_ms(now - clock_start());
  if (p.presents == 1) std::fprintf(stderr, "dropline: first frame presented at %.1f ms\n", ms);
  if (drawn && !p.traced_drawn) {
    p.traced_drawn = true;
    std::fprintf(stderr, "dropline: first drawn frame presented at %.1f ms\n", ms);
  }
}

void present_now(Presenter& p, bool drawn) {
  const uint64_t start = clock_now();
  refresh_layout(p);
  upload_frame(p);
  draw_frame(p);
  remember_shown(p);
  p.last_present = clock_now();
  // A slower present raises the cost at once, while a faster one lowers it by a sixteenth at most:
  // from 1600, a present of 400 leaves 1500.
  p.cost = std::max(p.last_present - start, p.cost - p.cost / 16);
  p.presents++;
  trace_present(p, p.last_present, drawn);
}

}  // namespace

bool presenter_open(SDL_Renderer* renderer, bool square_pixels, bool trace_startup) {
  Presenter& p = presenter();
  p = Presenter{};
  p.renderer = renderer;
  p.square_pixels = square_pixels;
  p.trace_startup = trace_startup;
  if (!make_frame_texture(p)) {
    p.renderer = nullptr;
    return false;
  }
  present_now(p, false);
  return true;
}

// Destroys the textures but not the renderer, which must still exist at this point.
void presenter_close() {
  Presenter& p = presenter();
  destroy_texture(p.sharp_texture);
  destroy_texture(p.frame_texture);
  p = Presenter{};
}

void presenter_reset() {
  Presenter& p = presenter();
  if (p.renderer == nullptr) return;
  destroy_texture(p.sharp_texture);
  destroy_texture(p.frame_texture);
  // With 0 here the next layout refresh builds the sharp texture again, even for the same k. If
  // the frame texture cannot be made, present_due_in answers NOT_PENDING.
  p.sharp_k = 0;
  make_frame_texture(p);
  layout_changed();
}

// Only marks the work; refresh_layout does it later. window_dirty is set too, or an unchanged
// frame would not be redrawn at the new size.
void layout_changed() {
  presenter().layout_dirty = true;
  presenter().window_dirty = true;
}

void window_needs_frame() {
  presenter().window_dirty = true;
}

uint64_t present_due_in(uint64_t now) {
  const Presenter& p = presenter();
  if (p.renderer == nullptr || p.frame_texture == nullptr || !frame_pending(p)) {
    return NOT_PENDING;
  }
  // now must not be earlier than last_present, or the unsigned difference wraps and the frame
  // counts as due. With an interval of 16666 counts, an age of 10000 leaves 6666.
  const uint64_t age = now - p.last_present;
  return age >= frame_interval() ? 0 : frame_interval() - age;
}

uint64_t present_cost() {
  return presenter().cost;
}

void present_if_due() {
  Presenter& p = presenter();
  if (present_due_in(clock_now()) != 0) return;
  // dirty is read before the call because present_now clears it before the trace needs it.
  present_now(p, frame().dirty);
}

Rect frame_rect() {
  Presenter& p = presenter();
  // A caller asking between a resize and the next present gets the new rectangle. window_dirty
  // stays set, so the frame is still redrawn.
  if (p.renderer != nullptr) refresh_layout(p);
  return p.viewport;
}

}  // namespace platform::sdl

namespace platform {

void frame_changed() {
  frame().dirty = true;
  sdl::Presenter& p = sdl::presenter();
  if (p.renderer == nullptr) return;
  // Only the 8th, 16th and so on go further; the calls between leave dirty set for a later
  // present.
  if (++p.change_calls % sdl::CLOCK_CHECK_EVERY != 0) return;
  if (sdl::clock_now() - p.last_present < sdl::frame_interval()) return;
  sdl::pump_events();
  sdl::present_if_due();
}

}  // namespace platform
