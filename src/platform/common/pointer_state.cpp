/*
 * Keeps a single pointer record for the whole program and draws the pointer into a copy of the
 * frame. Raw positions come in through pointer_track and are clamped to the current range; the
 * show, hide, range and shape calls edit the same record, and compose_pointer reads it when a
 * picture is made.
 */
#include "platform/common/pointer_state.h"

#include <algorithm>

#include "platform/platform.h"

namespace platform {
namespace detail {

PointerBook& pointer_book() {
  static PointerBook book;
  return book;
}

void pointer_place(int raw_x, int raw_y) {
  PointerBook& b = pointer_book();
  // std::clamp needs an upper bound no lower than the lower one; the inner max guarantees that,
  // and the lower bound wins if they cross.
  b.x = std::clamp(raw_x, b.x_lo, std::max(b.x_lo, b.x_hi));
  b.y = std::clamp(raw_y, b.y_lo, std::max(b.y_lo, b.y_hi));
}

bool pointer_track(Point at) {
  PointerBook& b = pointer_book();
  const bool was_over = b.over_frame;
  // Test the raw position: once clamped, a point in a bar could look as if it were on the picture.
  b.over_frame = frame_contains(at);
  pointer_place(at.x, at.y);
  return b.over_frame != was_over;
}

void pointer_left() {
  pointer_book().over_frame = false;
}

unsigned pointer_buttons(unsigned down) {
  return pointer_book().over_frame ? down : 0;
}

}  // namespace detail

void pointer_reset() {
  detail::PointerBook& b = detail::pointer_book();
  b.show_count = 0;
  b.x_lo = 0;
  b.x_hi = SCREEN_W - 1;
  b.y_lo = 0;
  b.y_hi = SCREEN_H - 1;
  // A reset centres the pointer, as the mouse driver does.
  b.x = SCREEN_W / 2;
  b.y = SCREEN_H / 2;
  b.over_frame = true;
}

void pointer_show() {
  detail::pointer_book().show_count++;
  frame().dirty = true;
}

void pointer_hide() {
  // The count may go below zero, so hides nest: after two hides from 0, it takes three shows to
  // make the pointer visible.
  detail::pointer_book().show_count--;
  frame().dirty = true;
}

bool pointer_visible() {
  return detail::pointer_book().show_count > 0;
}

void pointer_set_range_x(int lo, int hi) {
  detail::PointerBook& b = detail::pointer_book();
  b.x_lo = std::min(lo, hi);
  b.x_hi = std::max(lo, hi);
  // Placing the old position again pulls it into the new range at once: x 320 with a range of 0 to
  // 100 becomes 100.
  detail::pointer_place(b.x, b.y);
}

void pointer_set_range_y(int lo, int hi) {
  detail::PointerBook& b = detail::pointer_book();
  b.y_lo = std::min(lo, hi);
  b.y_hi = std::max(lo, hi);
  detail::pointer_place(b.x, b.y);
}

void pointer_set_shape(int hot_x, int hot_y, const uint16_t masks[32]) {
  detail::PointerShape& s = detail::pointer_book().shape;
  s.hot_x = hot_x;
  s.hot_y = hot_y;
  for (int i = 0; i < 16; ++i) {
    s.screen_mask[i] = masks[i];
    s.cursor_mask[i] = masks[16 + i];
  }
}

void compose_pointer(uint8_t (&out)[SCREEN_H][SCREEN_W], const Frame& in) {
  for (int y = 0; y < SCREEN_H; ++y) std::copy(in.pixels[y], in.pixels[y] + SCREEN_W, out[y]);
  const detail::PointerBook& b = detail::pointer_book();
  if (b.show_count <= 0 || !b.over_frame) return;
  const int left = b.x - b.shape.hot_x;
  const int top = b.y - b.shape.hot_y;
  for (int row = 0; row < 16; ++row) {
    const int y = top + row;
    if (y < 0 || y >= SCREEN_H) continue;
    for (int col = 0; col < 16; ++col) {
      const int x = left + col;
      if (x < 0 || x >= SCREEN_W) continue;
      const unsigned bit = 0x8000u >> col;
      const uint8_t and_bits = (b.shape.screen_mask[row] & bit) ? 0x0F : 0x00;
      const uint8_t xor_bits = (b.shape.cursor_mask[row] & bit) ? 0x0F : 0x00;
      // Screen bit 1 with cursor bit 0 keeps the pixel, 0 with 0 gives colour 0, 0 with 1 gives
      // 15, and 1 with 1 inverts it, so 5 becomes 10.
      out[y][x] = static_cast<uint8_t>((out[y][x] & and_bits) ^ xor_bits);
    }
  }
}

}  // namespace platform
