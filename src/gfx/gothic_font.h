// The stroked Gothic font (font 4): 96 glyphs, ASCII 32 to 127, converted at build time from
// the Hershey English Gothic font.
//
// Coordinates are design units with y growing downwards; every glyph fits the cell from
// y = TOP to y = BOTTOM. A glyph's strokes run through its points in order; a point whose x is
// PEN_UP lifts the pen, and the stroke goes on from the point after it. The glyph advances the
// pen by right - left units, and its left extent lies at the pen position.
#pragma once

#include <cstdint>

namespace gfx::gothic_font {

constexpr int FIRST_CHAR = 32;
constexpr int GLYPH_COUNT = 96;
constexpr int TOP = -16;
constexpr int BOTTOM = 16;
constexpr int8_t PEN_UP = -128;

struct Point {
  int8_t x, y;
};

struct Glyph {
  int8_t left, right;
  uint16_t first;  // index of its first point in `points`
  uint16_t count;  // number of points, pen lifts included
};

extern const Glyph glyphs[GLYPH_COUNT];
extern const Point points[];

}  // namespace gfx::gothic_font
