/*
 * Compares the live frame and pointer with a record of what was last shown, and prepares pixels
 * and colours for showing. remember_shown then updates the record, so later comparisons start from
 * there.
 */
#include "platform/common/shown_frame.h"

#include <cstring>

#include "platform/common/pointer_state.h"

namespace platform {

bool program_changed(const ShownFrame& shown) {
  const Frame& f = frame();
  // If the palette remembered was an older one, this difference remains after dirty is cleared,
  // and the change stays pending.
  return f.dirty || std::memcmp(f.palette, shown.palette, sizeof f.palette) != 0;
}

bool pointer_changed(const ShownFrame& shown) {
  const detail::PointerBook& b = detail::pointer_book();
  const bool visible = pointer_visible();
  if (visible != shown.pointer_visible) return true;
  return visible && (b.x != shown.pointer_x || b.y != shown.pointer_y);
}

// The result is either the frame's own pixels or a static buffer that the next call may overwrite.
const uint8_t (*shown_pixels())[SCREEN_W] {
  static uint8_t composed[SCREEN_H][SCREEN_W];
  const Frame& f = frame();
  if (!pointer_visible()) return f.pixels;
  compose_pointer(composed, f);
  return composed;
}

void argb_colours(const uint8_t* palette, uint32_t (&colour)[16]) {
  for (int i = 0; i < 16; ++i) {
    const Rgb c = ega_to_rgb(palette[i]);
    colour[i] = 0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  }
}

void remember_shown(ShownFrame& shown, const uint8_t* palette) {
  const detail::PointerBook& b = detail::pointer_book();
  // memmove allows palette to be shown.palette itself.
  std::memmove(shown.palette, palette, sizeof shown.palette);
  shown.pointer_visible = pointer_visible();
  shown.pointer_x = b.x;
  shown.pointer_y = b.y;
  frame().dirty = false;
}

}  // namespace platform
