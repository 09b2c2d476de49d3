// Shared set-up for the screen tests: a fresh headless machine with the screen open, the
// program-wide state at its start values, the menu laid out and an empty board; and helpers
// that read boxes of pixels and the glyphs the graphics services draw for a text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "board/board.h"
#include "core/game_state.h"
#include "gfx/gfx.h"
#include "input/buttons.h"
#include "input/mouse.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screen/menu_buttons.h"
#include "shell/startup.h"

namespace screen_test {

// The state start-up leaves before the first game.
inline void start_screen() {
  platform::headless::reset();
  load_program();
  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  mouse_init();
  set_run_values();
  reset_board();
}

struct ScreenTest : ::testing::Test {
  void SetUp() override { start_screen(); }
};

inline int pixel(int x, int y) {
  return platform::frame().pixels[y][x];
}

// The pixels of a rectangle, corners included, row by row.
inline std::vector<uint8_t> grab(int left, int top, int right, int bottom) {
  std::vector<uint8_t> out;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) out.push_back(platform::frame().pixels[y][x]);
  }
  return out;
}

// The 37 x 31 box round a cell's centre.
inline std::vector<uint8_t> cell_box(int column, int row) {
  const Cell& cell = board.cells[column][row];
  return grab(cell.x - 18, cell.y - 15, cell.x + 18, cell.y + 15);
}

inline void fill_screen(int colour) {
  std::memset(platform::frame().pixels, colour, sizeof platform::frame().pixels);
}

// A whole copy of the video memory.
using Snapshot = std::vector<uint8_t>;
inline Snapshot snapshot() {
  return grab(0, 0, platform::SCREEN_W - 1, platform::SCREEN_H - 1);
}

// A piece recorded as a drop records it: owner and character in the lowest free cell.
inline int16_t place(int16_t owner, int16_t column) {
  const int16_t row = column_top(column);
  place_piece(owner, column, row);
  return row;
}

// What the drawing does on a screen of colour 0, as a copy of the whole screen; the frame is
// put back afterwards. Tests use it to render what a stated position should look like.
template <class Draw>
std::vector<uint8_t> drawn_on_blank(Draw draw) {
  auto saved = std::make_unique<platform::Frame>(platform::frame());
  fill_screen(0);
  draw();
  std::vector<uint8_t> drawn = snapshot();
  platform::frame() = *saved;
  return drawn;
}

inline int at(const std::vector<uint8_t>& screen, int x, int y) {
  return screen[static_cast<size_t>(y) * platform::SCREEN_W + x];
}

// Where the graphics services put glyph pixels for the text at (x, y) in the given style and
// justification: nonzero in a copy of the whole screen.
struct TextStyle {
  int font = gfx::DEFAULT_FONT;
  int size = 1;
  int horiz = gfx::LEFT_TEXT;
  int vert = gfx::TOP_TEXT;
};
inline std::vector<uint8_t> glyph_mask(int x, int y, const char* s, TextStyle style = {}) {
  return drawn_on_blank([&] {
    gfx::set_text_style(style.font, gfx::HORIZ_DIR, style.size);
    gfx::set_text_justify(style.horiz, style.vert);
    gfx::set_colour(15);
    gfx::text(x, y, s);
  });
}

// Counts the pixels of the rectangle where "has the colour" and "is a glyph pixel" disagree.
inline int text_mismatches(const std::vector<uint8_t>& mask, int colour, int left, int top,
                           int right, int bottom) {
  int wrong = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const bool glyph = at(mask, x, y) != 0;
      if ((pixel(x, y) == colour) != glyph) ++wrong;
    }
  }
  return wrong;
}

// Pixels of an 8 x 8 font text at (x, y) that differ from the glyphs in that colour.
inline int small_text_mismatches(int x, int y, const char* s, int colour) {
  const int right = x + 8 * static_cast<int>(std::strlen(s)) - 1;
  return text_mismatches(glyph_mask(x, y, s), colour, x, y, right, y + 7);
}

inline bool any_pixel(int colour, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (pixel(x, y) == colour) return true;
    }
  }
  return false;
}

// The halftone in colour 9: colour 9 where x + y is odd, 0 elsewhere.
inline int halftone_at(int x, int y) {
  return (x + y) % 2 ? 9 : 0;
}

}  // namespace screen_test
