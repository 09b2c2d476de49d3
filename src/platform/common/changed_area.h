// Which parts of the 640 x 350 picture a present must show again: the picture as last shown (its
// palette indices, the pointer composed in, and the colour of each index) is kept, and the new
// one compared with it, colour for colour, so that a drawing, the hand's old and new boxes and a
// palette change (only where pixels use the entries that changed) all count, and nothing else.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/viewport.h"
#include "platform/platform.h"

namespace platform {

constexpr int CHANGE_BLOCK_W = 32, CHANGE_BLOCK_H = 14;
constexpr int CHANGE_BLOCKS_X = SCREEN_W / CHANGE_BLOCK_W;

struct ShownPicture {
  uint8_t pixels[SCREEN_H][SCREEN_W] = {};
  uint32_t colour[16] = {};
  // The palette entries each row holds in each block's columns (bit i: entry i), so that a
  // palette change finds the blocks it touches without reading their pixels.
  uint16_t entries[SCREEN_H][CHANGE_BLOCKS_X] = {};
  bool known = false;  // false: nothing shown yet, or the window lost it
};

// The rectangles (frame pixels, disjoint, in blocks of CHANGE_BLOCK_W x CHANGE_BLOCK_H clipped
// to the frame) whose shown colour differs between `shown` and the new picture; the whole frame
// while nothing is known. Then `shown` holds the new picture.
std::vector<Rect> take_changes(ShownPicture& shown, const uint8_t (*pixels)[SCREEN_W],
                               const uint32_t (&colour)[16]);
// The whole picture has been shown (a whole present): `shown` holds it, nothing to compare.
void picture_shown_whole(ShownPicture& shown, const uint8_t (*pixels)[SCREEN_W],
                         const uint32_t (&colour)[16]);

}  // namespace platform
