// Pointer bookkeeping shared by both backends: the show/hide count, the range and the shape,
// exactly as the mouse driver keeps them. A backend only supplies raw positions and buttons.
#pragma once

#include <cstdint>

namespace platform::detail {

struct PointerShape {
  int hot_x = 0;
  int hot_y = 0;
  uint16_t screen_mask[16] = {};
  uint16_t cursor_mask[16] = {};
};

struct PointerBook {
  int show_count = 0;  // shown while above zero
  int x_lo = 0, x_hi = 639;
  int y_lo = 0, y_hi = 349;
  PointerShape shape;
  int x = 0, y = 0;  // last reported (clamped) position: where the hot spot is drawn
};

PointerBook& pointer_book();

// Clamps a raw screen position into the range and remembers it as the drawn position.
void pointer_place(int raw_x, int raw_y);

}  // namespace platform::detail
