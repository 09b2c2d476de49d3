// The 8 x 8 bitmap font (font 0): the glyphs of ASCII 32 to 126, converted at build time from
// an 8-pixel VGA console font. One byte a pixel row, top row first, bit 7 the leftmost pixel.
#pragma once

#include <cstdint>

namespace gfx::bitmap_font {

constexpr int FIRST_CHAR = 32;
constexpr int LAST_CHAR = 126;
constexpr int GLYPH_COUNT = LAST_CHAR - FIRST_CHAR + 1;
constexpr int ROWS = 8;
constexpr int COLUMNS = 8;

extern const uint8_t glyphs[GLYPH_COUNT][ROWS];

}  // namespace gfx::bitmap_font
