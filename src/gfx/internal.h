// Internals shared by the graphics services' source files: the drawing state and the clipped
// pixel primitives. Internal drawing never reports to the platform; each public operation
// calls platform::frame_changed() once when it is done.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace gfx::internal {

__extension__ using Wide = __int128;  // for exact line steps between any two int points

constexpr int W = platform::SCREEN_W;
constexpr int H = platform::SCREEN_H;

struct DrawState {
  int colour;
  int fill_colour;
  uint8_t fill_pattern[8];  // one byte a row, bit 7 leftmost; 1-bits the fill colour
  int font;                 // 0 or GOTHIC_FONT, after resolving the font asked for
  int size;                 // 1 to 10
  int horiz, vert;          // justification
  int cur_x, cur_y;
  int result;
};

DrawState& state();
void reset_state();  // the state after opening the screen

inline bool on_screen(int64_t x, int64_t y) {
  return x >= 0 && x < W && y >= 0 && y < H;
}

// One pixel in colour c, nothing when off screen.
inline void plot(int64_t x, int64_t y, int c) {
  if (on_screen(x, y)) platform::frame().pixels[y][x] = static_cast<uint8_t>(c & 15);
}

// The fill colour of pixel (x, y), the pattern being anchored to the screen.
inline uint8_t fill_at(int x, int y) {
  const DrawState& s = state();
  const bool set = (s.fill_pattern[y & 7] >> (7 - (x & 7))) & 1;
  return set ? static_cast<uint8_t>(s.fill_colour) : 0;
}

// Fills the rectangle with the current fill; corners included, clipped, any order of corners.
void fill_rect(int64_t left, int64_t top, int64_t right, int64_t bottom);
// A line in colour c, both end points included, clipped.
void draw_line(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int c);
// The outline of a rectangle in colour c, corners included, clipped.
void draw_rect(int64_t left, int64_t top, int64_t right, int64_t bottom, int c);

}  // namespace gfx::internal
