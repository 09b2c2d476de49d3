/*
 * Chooses where the frame sits in an output and maps positions back through that same rectangle.
 * frame_viewport yields the rectangle, which sharp_factor and is_whole_multiple measure in frame
 * sizes and output_to_frame inverts. No state is kept, so a changed output size needs a new
 * rectangle.
 */
#include "platform/common/viewport.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace platform {
namespace {

// The height an EGA monitor gave the 350 lines: the picture filled a 4:3 tube.
constexpr int ASPECT_W = 4;
constexpr int ASPECT_H = 3;

Rect centred(int out_w, int out_h, int w, int h) {
  return Rect{(out_w - w) / 2, (out_h - h) / 2, w, h};
}

// Largest w x h of ratio num:den inside out_w x out_h.
Rect fit_ratio(int out_w, int out_h, int num, int den) {
  // Cross-multiplied to compare the ratios without division. At 4:3 in 1920 x 1080, 5760 > 4320,
  // so the height decides: w = 1440 at x = 240.
  const long long wide = static_cast<long long>(out_w) * den;
  const long long tall = static_cast<long long>(out_h) * num;
  if (wide > tall) {
    const int w = static_cast<int>((static_cast<long long>(out_h) * num + den / 2) / den);
    return centred(out_w, out_h, w, out_h);
  }
  const int h = static_cast<int>((static_cast<long long>(out_w) * den + num / 2) / num);
  return centred(out_w, out_h, out_w, h);
}

int ceil_div(int a, int b) {
  return (a + b - 1) / b;
}

}  // namespace

Rect frame_viewport(int out_w, int out_h, bool square_pixels) {
  // A zero-sized output counts as 1 pixel, which keeps both sides of the result at least 1.
  out_w = std::max(out_w, 1);
  out_h = std::max(out_h, 1);
  if (!square_pixels) return fit_ratio(out_w, out_h, ASPECT_W, ASPECT_H);
  const int k = std::min(out_w / SCREEN_W, out_h / SCREEN_H);
  if (k >= 1) return centred(out_w, out_h, SCREEN_W * k, SCREEN_H * k);
  return fit_ratio(out_w, out_h, SCREEN_W, SCREEN_H);
}

int sharp_factor(const Rect& viewport, int max_w, int max_h) {
  // For 1440 x 1080 the sides need 3 and 4, so k is 4; a max_w of 2048 lowers it to 3.
  int k = std::max(ceil_div(viewport.w, SCREEN_W), ceil_div(viewport.h, SCREEN_H));
  if (max_w > 0) k = std::min(k, max_w / SCREEN_W);
  if (max_h > 0) k = std::min(k, max_h / SCREEN_H);
  return std::max(k, 1);
}

Rect fit_within(int w, int h, int max_w, int max_h) {
  const bool too_wide = max_w > 0 && w > max_w;
  const bool too_tall = max_h > 0 && h > max_h;
  if (!too_wide && !too_tall) return Rect{0, 0, w, h};
  // The tighter side decides: compare max_w / w with max_h / h without dividing.
  const bool width_decides = too_wide && (!too_tall || static_cast<long long>(max_w) * h <=
                                                           static_cast<long long>(max_h) * w);
  if (width_decides) {
    return Rect{0, 0, max_w, std::max(1, static_cast<int>(static_cast<long long>(h) * max_w / w))};
  }
  return Rect{0, 0, std::max(1, static_cast<int>(static_cast<long long>(w) * max_h / h)), max_h};
}

bool is_whole_multiple(const Rect& viewport) {
  // Both sides must share one factor: 1280 x 1050 fails, being 2 across but 3 down.
  return viewport.w % SCREEN_W == 0 && viewport.h % SCREEN_H == 0 &&
         viewport.w / SCREEN_W == viewport.h / SCREEN_H;
}

Point output_to_frame(const Rect& viewport, double out_x, double out_y) {
  const double fx = (out_x - viewport.x) * SCREEN_W / std::max(viewport.w, 1);
  const double fy = (out_y - viewport.y) * SCREEN_H / std::max(viewport.h, 1);
  // Floor, not truncation: -0.3 must become -1, or the bar beside the picture would count as
  // column 0.
  return Point{static_cast<int>(std::floor(fx)), static_cast<int>(std::floor(fy))};
}

bool frame_contains(Point p) {
  return p.x >= 0 && p.x < SCREEN_W && p.y >= 0 && p.y < SCREEN_H;
}

}  // namespace platform
