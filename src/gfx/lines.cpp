// Pixels, lines and rectangle outlines.
//
// A line visits every step of its longer axis, end points included; on the shorter axis it
// takes the rounded position of the exact line (Bresenham's choice of pixels). The position of
// any step is computed directly, so only the steps on screen are visited, whatever the
// coordinates.
#include <algorithm>
#include <cstdint>

#include "gfx/gfx.h"
#include "gfx/internal.h"
#include "platform/platform.h"

namespace gfx {

namespace internal {

namespace {

struct Axis {
  int64_t from;   // start coordinate
  int64_t delta;  // distance to the end, >= 0
  int sign;       // direction, +1 or -1
};

Axis axis(int64_t from, int64_t to) {
  return Axis{from, to >= from ? to - from : from - to, to >= from ? 1 : -1};
}

// The steps i in [0, major.delta] whose major coordinate lies in [0, limit).
void visible_steps(const Axis& major, int limit, int64_t* first, int64_t* last) {
  const int64_t lo = major.sign > 0 ? -major.from : major.from - (limit - 1);
  const int64_t hi = major.sign > 0 ? (limit - 1) - major.from : major.from;
  *first = std::max<int64_t>(lo, 0);
  *last = std::min<int64_t>(hi, major.delta);
}

// Minor-axis offset at step i: i * minor / major rounded, halves away from the start.
int64_t minor_offset(int64_t i, const Axis& major, const Axis& minor) {
  if (major.delta == 0) return 0;
  const Wide twice = 2 * static_cast<Wide>(i) * minor.delta + major.delta;
  return static_cast<int64_t>(twice / (2 * static_cast<Wide>(major.delta)));
}

}  // namespace

void draw_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int c) {
  const Axis ax = axis(x0, x1), ay = axis(y0, y1);
  const bool x_major = ax.delta >= ay.delta;
  const Axis& major = x_major ? ax : ay;
  const Axis& minor = x_major ? ay : ax;
  int64_t first, last;
  visible_steps(major, x_major ? W : H, &first, &last);
  for (int64_t i = first; i <= last; ++i) {
    const int64_t m = major.from + major.sign * i;
    const int64_t n = minor.from + minor.sign * minor_offset(i, major, minor);
    if (x_major) {
      plot(m, n, c);
    } else {
      plot(n, m, c);
    }
  }
}

void draw_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, int c) {
  draw_line(left, top, right, top, c);
  draw_line(right, top, right, bottom, c);
  draw_line(right, bottom, left, bottom, c);
  draw_line(left, bottom, left, top, c);
}

}  // namespace internal

void put_pixel(int x, int y, int c) {
  internal::plot(x, y, c);
  platform::frame_changed();
}

int get_pixel(int x, int y) {
  return internal::on_screen(x, y) ? platform::frame().pixels[y][x] : -1;
}

void line(int x0, int y0, int x1, int y1) {
  internal::draw_line(x0, y0, x1, y1, internal::state().colour);
  platform::frame_changed();
}

void line_to(int x, int y) {
  line(internal::state().cur_x, internal::state().cur_y, x, y);
  move_to(x, y);
}

void rectangle(int left, int top, int right, int bottom) {
  internal::draw_rect(left, top, right, bottom, internal::state().colour);
  platform::frame_changed();
}

}  // namespace gfx
