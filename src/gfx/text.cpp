// Text in the two built-in fonts.
//
// Font 0 is the 8 x 8 bitmap font: at size n every font pixel is an n x n block and every
// character, drawable or not, takes 8n x 8n. Font 4 is the stroked Gothic font, drawn with
// lines in the drawing colour; at size 4 its 32-unit cell is 28 pixels high, and the other
// sizes scale that by the factors of SIZE_FACTOR (5/3 at size 6, giving 46 pixels). Its width
// is the sum of the glyph advances, scaled and rounded once for the whole string.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gfx/bitmap_font.h"
#include "gfx/gfx.h"
#include "gfx/gothic_font.h"
#include "gfx/internal.h"
#include "platform/platform.h"

namespace gfx {

namespace {

namespace bf = bitmap_font;
namespace gf = gothic_font;

constexpr int GOTHIC_CELL = gf::BOTTOM - gf::TOP;  // 32 design units
constexpr int GOTHIC_SIZE4_HEIGHT = 28;

struct Ratio {
  int num, den;
};
// Scale of the Gothic font against size 4, for sizes 1 to 10.
constexpr Ratio SIZE_FACTOR[11] = {{1, 1}, {1, 4}, {1, 2}, {3, 4}, {1, 1}, {5, 4},
                                   {5, 3}, {7, 4}, {2, 1}, {9, 4}, {5, 2}};

// Pixels per design unit of the Gothic font at the current size.
double gothic_scale() {
  const Ratio f = SIZE_FACTOR[internal::state().size];
  return static_cast<double>(GOTHIC_SIZE4_HEIGHT) * f.num / (GOTHIC_CELL * f.den);
}

int gothic_height() {
  const Ratio f = SIZE_FACTOR[internal::state().size];
  return GOTHIC_SIZE4_HEIGHT * f.num / f.den;
}

// Characters outside the font take the width of a space and draw nothing.
const gf::Glyph& gothic_glyph(unsigned char ch) {
  const bool known = ch >= gf::FIRST_CHAR && ch < gf::FIRST_CHAR + gf::GLYPH_COUNT - 1;
  return gf::glyphs[known ? ch - gf::FIRST_CHAR : 0];
}

int64_t gothic_units(const char* s) {
  int64_t units = 0;
  for (; *s; ++s) {
    const gf::Glyph& g = gothic_glyph(static_cast<unsigned char>(*s));
    units += g.right - g.left;
  }
  return units;
}

bool drawable(unsigned char ch) {
  return ch >= bf::FIRST_CHAR && ch <= bf::LAST_CHAR;
}

void draw_bitmap_char(int64_t x, int64_t y, unsigned char ch, int n, int c) {
  if (!drawable(ch)) return;
  const uint8_t* rows = bf::glyphs[ch - bf::FIRST_CHAR];
  for (int row = 0; row < bf::ROWS; ++row) {
    for (int col = 0; col < bf::COLUMNS; ++col) {
      if (!((rows[row] >> (7 - col)) & 1)) continue;
      for (int i = 0; i < n * n; ++i) internal::plot(x + col * n + i % n, y + row * n + i / n, c);
    }
  }
}

void draw_bitmap_text(int64_t x, int64_t y, const char* s) {
  const int n = internal::state().size, c = internal::state().colour;
  for (int64_t i = 0; s[i]; ++i) {
    draw_bitmap_char(x + i * bf::COLUMNS * n, y, static_cast<unsigned char>(s[i]), n, c);
  }
}

// Strokes one glyph whose left extent lies `units` design units right of x. Positions are
// rounded down, so that the strokes stay within the measured height (46 at size 6, where the
// cell is 46.67 pixels).
void draw_gothic_glyph(int64_t x, int64_t y, int64_t units, unsigned char ch, int c) {
  if (ch < gf::FIRST_CHAR || ch >= gf::FIRST_CHAR + gf::GLYPH_COUNT - 1) return;
  const gf::Glyph& g = gothic_glyph(ch);
  const double scale = gothic_scale();
  bool pen_down = false;
  int64_t px = 0, py = 0;
  for (int i = 0; i < g.count; ++i) {
    const gf::Point p = gf::points[g.first + i];
    if (p.x == gf::PEN_UP) {
      pen_down = false;
      continue;
    }
    const int64_t qx = x + static_cast<int64_t>(std::floor((units + p.x - g.left) * scale));
    const int64_t qy = y + static_cast<int64_t>(std::floor((p.y - gf::TOP) * scale));
    if (pen_down) internal::draw_line(px, py, qx, qy, c);
    px = qx, py = qy, pen_down = true;
  }
}

void draw_gothic_text(int64_t x, int64_t y, const char* s) {
  const int c = internal::state().colour;
  int64_t units = 0;
  for (; *s; ++s) {
    const unsigned char ch = static_cast<unsigned char>(*s);
    draw_gothic_glyph(x, y, units, ch, c);
    units += gothic_glyph(ch).right - gothic_glyph(ch).left;
  }
}

// Offset of the text's left or top edge from the given point for a justification.
int64_t justify_offset(int how, int start_value, int centre_value, int64_t extent) {
  if (how == start_value) return 0;
  if (how == centre_value) return -(extent / 2);
  return -extent;
}

}  // namespace

int text_width(const char* s) {
  if (!s) return 0;
  const internal::DrawState& st = internal::state();
  if (st.font != GOTHIC_FONT) return static_cast<int>(std::strlen(s)) * bf::COLUMNS * st.size;
  return static_cast<int>(std::llround(static_cast<double>(gothic_units(s)) * gothic_scale()));
}

int text_height(const char* /*s: every text of a font is as high as its cell*/) {
  const internal::DrawState& st = internal::state();
  return st.font == GOTHIC_FONT ? gothic_height() : bf::ROWS * st.size;
}

void text(int x, int y, const char* s) {
  if (!s) return;
  const internal::DrawState& st = internal::state();
  const int64_t left = x + justify_offset(st.horiz, LEFT_TEXT, CENTER_TEXT, text_width(s));
  const int64_t top = y + justify_offset(st.vert, TOP_TEXT, CENTER_TEXT, text_height(s));
  if (st.font == GOTHIC_FONT) {
    draw_gothic_text(left, top, s);
  } else {
    draw_bitmap_text(left, top, s);
  }
  platform::frame_changed();
}

}  // namespace gfx
