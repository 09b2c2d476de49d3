// Pointer bookkeeping shared by every backend: the show/hide count, the range and the shape,
// exactly as the mouse driver keeps them. A backend only supplies raw positions and buttons.
//
// A window may be larger than the picture, with black bars around it. The real pointer there
// is not over the game's screen: its position is still clamped into the range, as the mouse
// driver clamps it, but its buttons do not count and the hand is not drawn.
#pragma once

#include <cstdint>

#include "platform/common/viewport.h"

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
  int x = 0, y = 0;        // last reported (clamped) position: where the hot spot is drawn
  bool over_frame = true;  // the real pointer is on the picture, not in a bar or away
};

PointerBook& pointer_book();

// Clamps a raw screen position into the range and remembers it as the drawn position.
void pointer_place(int raw_x, int raw_y);
// The real pointer is over frame position `at`, which may lie outside the picture (a bar):
// remembers whether it is on the picture and places it. True when that changed.
bool pointer_track(Point at);
// The real pointer left the window: it is over no part of the picture.
void pointer_left();
// The buttons the game sees of those down: none while the real pointer is off the picture.
unsigned pointer_buttons(unsigned down);

}  // namespace platform::detail
