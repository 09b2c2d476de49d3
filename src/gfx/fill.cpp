// Fill patterns and the filled shapes: bar and 3-D bar.
//
// A pattern is 8 row bytes anchored to the screen: pixel (x, y) takes bit 7 - x mod 8 of row
// y mod 8, so neighbouring bars line up. 1-bits take the fill colour, 0-bits colour 0.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/internal.h"
#include "platform/platform.h"

namespace gfx {

namespace {

constexpr uint8_t SOLID_PATTERN[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr uint8_t EMPTY_PATTERN[8] = {0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t CLOSE_DOT_PATTERN[8] = {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00};

int64_t floor_div(int64_t a, int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

namespace internal {

void fill_rect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  const int64_t x0 = std::max<int64_t>(std::min(left, right), 0);
  const int64_t x1 = std::min<int64_t>(std::max(left, right), W - 1);
  const int64_t y0 = std::max<int64_t>(std::min(top, bottom), 0);
  const int64_t y1 = std::min<int64_t>(std::max(top, bottom), H - 1);
  auto& pixels = platform::frame().pixels;
  for (int64_t y = y0; y <= y1; ++y) {
    uint8_t row[8];  // the pattern repeats every 8 pixels along a row
    for (int k = 0; k < 8; ++k) row[k] = fill_at(k, static_cast<int>(y));
    for (int64_t x = x0; x <= x1; ++x) pixels[y][x] = row[x & 7];
  }
}

}  // namespace internal

void set_fill_style(int style, int c) {
  const uint8_t* pattern = style == EMPTY_FILL       ? EMPTY_PATTERN
                           : style == CLOSE_DOT_FILL ? CLOSE_DOT_PATTERN
                                                     : SOLID_PATTERN;
  set_fill_pattern(pattern, c);
}

void set_fill_pattern(const uint8_t pattern[8], int c) {
  internal::DrawState& s = internal::state();
  std::memcpy(s.fill_pattern, pattern, sizeof s.fill_pattern);
  s.fill_colour = c & 15;
}

void bar(int left, int top, int right, int bottom) {
  internal::fill_rect(left, top, right, bottom);
  platform::frame_changed();
}

// The front face filled and outlined; the right side and, if asked, the top face outlined
// only, both receding by `depth` to the right and by floor(3 depth / 4) upwards.
void bar3d(int left, int top, int right, int bottom, int depth, bool top_face) {
  const int c = internal::state().colour;
  const int64_t l = left, t = top, r = right, b = bottom, d = depth;
  const int64_t e = floor_div(3 * d, 4);
  internal::fill_rect(l, t, r, b);
  internal::draw_rect(l, t, r, b, c);
  internal::draw_line(r, b, r + d, b - e, c);
  internal::draw_line(r + d, b - e, r + d, t - e, c);
  if (top_face) {
    internal::draw_line(r + d, t - e, l + d, t - e, c);
    internal::draw_line(l + d, t - e, l, t, c);
    internal::draw_line(r, t, r + d, t - e, c);
  }
  platform::frame_changed();
}

}  // namespace gfx
