// Circles and arcs, corrected for the screen's aspect: the vertical radius is the horizontal
// one times 0.775, rounded down, so a circle looks round on the 640 x 350 screen.
//
// The outline is traced by the midpoint method over one quadrant and mirrored into the other
// three. Each step moves to one of the 8 neighbours and the quadrants meet on the axes, so the
// outline is a closed 8-connected curve that a 4-connected flood fill cannot leak through.
// An arc keeps the outline points whose angle lies in its range; the angle is the ellipse's
// parameter, counter-clockwise from 3 o'clock with y up on the screen.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "gfx/gfx.h"
#include "gfx/internal.h"
#include "platform/platform.h"

namespace gfx {

namespace {

constexpr int MAX_RADIUS = 16384;  // keeps the midpoint terms well inside 64 bits

struct Outline {
  int64_t cx, cy;
  int64_t rx, ry;
  bool full;     // the whole outline, no angle test
  double start;  // degrees, 0 <= start < 360
  double span;   // degrees counter-clockwise from start, 0 to 360
};

int64_t vertical_radius(int r) {
  return static_cast<int64_t>(r) * 775 / 1000;
}

int64_t mod360(int64_t a) {
  return ((a % 360) + 360) % 360;
}

bool in_arc(const Outline& o, int64_t dx, int64_t up) {
  if (o.full) return true;
  // The parameter t of the point (rx cos t, ry sin t); a flat outline (ry 0) has no height.
  const double along = static_cast<double>(o.ry == 0 ? dx : dx * o.ry);
  const double across = static_cast<double>(o.ry == 0 ? up : up * o.rx);
  const double angle = std::atan2(across, along) * 180.0 / std::numbers::pi;
  const double from_start = std::fmod(angle - o.start + 720.0, 360.0);
  return from_start <= o.span + 1e-9 || from_start >= 360.0 - 1e-9;
}

// A point of the first quadrant (dx, up >= 0) and its mirror images.
void plot_mirrored(const Outline& o, int64_t dx, int64_t up, int c) {
  const int64_t sx[4] = {dx, -dx, -dx, dx};
  const int64_t su[4] = {up, up, -up, -up};
  for (int q = 0; q < 4; ++q) {
    if (in_arc(o, sx[q], su[q])) internal::plot(o.cx + sx[q], o.cy - su[q], c);
  }
}

// Midpoint ellipse over the first quadrant, from (0, ry) to (rx, 0). The decision terms are
// four times the textbook ones, so they stay integers.
void trace(const Outline& o, int c) {
  const int64_t a2 = o.rx * o.rx, b2 = o.ry * o.ry;
  int64_t x = 0, y = o.ry;
  int64_t px = 0, py = 2 * a2 * y;
  int64_t d = 4 * b2 - 4 * a2 * o.ry + a2;
  while (px < py) {
    plot_mirrored(o, x, y, c);
    ++x;
    px += 2 * b2;
    if (d >= 0) {
      --y;
      py -= 2 * a2;
      d -= 4 * py;
    }
    d += 4 * (px + b2);
  }
  d = b2 * (2 * x + 1) * (2 * x + 1) + 4 * a2 * (y - 1) * (y - 1) - 4 * a2 * b2;
  while (y >= 0) {
    plot_mirrored(o, x, y, c);
    --y;
    py -= 2 * a2;
    if (d <= 0) {
      ++x;
      px += 2 * b2;
      d += 4 * px;
    }
    d += 4 * (a2 - py);
  }
  // A flat ellipse can reach y = 0 short of its tip: run along the axis to it.
  while (x < o.rx) plot_mirrored(o, ++x, 0, c);
}

void draw_outline(const Outline& o) {
  if (o.rx < 0 || o.rx > MAX_RADIUS) return;
  trace(o, internal::state().colour);
  platform::frame_changed();
}

}  // namespace

void circle(int x, int y, int radius) {
  draw_outline(Outline{x, y, radius, vertical_radius(radius), true, 0, 360});
}

void arc(int x, int y, int start_angle, int end_angle, int radius) {
  const int64_t turn = static_cast<int64_t>(end_angle) - start_angle;
  const bool full = turn != 0 && turn % 360 == 0;
  draw_outline(Outline{x, y, radius, vertical_radius(radius), full,
                       static_cast<double>(mod360(start_angle)),
                       static_cast<double>(mod360(turn))});
}

}  // namespace gfx
