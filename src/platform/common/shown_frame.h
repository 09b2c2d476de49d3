// What a desktop backend last put on the screen, to tell whether a new frame is needed: the
// palette shown and where the pointer was. The window's own changes (a resize, an exposure)
// are the backend's to add.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

struct ShownFrame {
  uint8_t palette[16] = {};
  bool pointer_visible = false;
  int pointer_x = -1, pointer_y = -1;
};

// The program drew into the frame or changed the palette since it was shown.
bool program_changed(const ShownFrame& shown);
// The pointer was shown, hidden or moved since.
bool pointer_changed(const ShownFrame& shown);
// The frame as it is shown: through the pointer while it shows.
const uint8_t (*shown_pixels())[SCREEN_W];
// 0xAARRGGBB of each palette entry.
void argb_colours(const uint8_t* palette, uint32_t (&colour)[16]);
// The frame has been shown with this palette and the pointer as it is: no longer dirty.
void remember_shown(ShownFrame& shown, const uint8_t* palette);

}  // namespace platform
