// The game screen: background, version box, the board's faces and markers, the holes as
// copies of the first, and the cells restored from the cache.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "screen/effects.h"
#include "screen/game_screen.h"
#include "screen/info_screen.h"
#include "screen/pieces.h"
#include "screen_fixture.h"

using namespace screen_test;

namespace {

constexpr int BLUE = 1, CYAN = 3, WHITE = 15, BLACK = 0, LIGHT_BLUE = 9;

struct GameScreenTest : ScreenTest {
  void SetUp() override {
    ScreenTest::SetUp();
    draw_game_screen();
  }
};

// The close-dot fill in cyan: rows 88 00 22 00, anchored to the screen.
int close_dot_at(int x, int y) {
  static const uint8_t rows[8] = {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0};
  return (rows[y % 8] >> (7 - x % 8)) & 1 ? CYAN : BLACK;
}

bool inside_a_cell_box(int x, int y) {
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r) {
      const Cell& cell = board.cells[c][r];
      if (x >= cell.x - 18 && x <= cell.x + 18 && y >= cell.y - 15 && y <= cell.y + 15) {
        return true;
      }
    }
  }
  return false;
}

int version_text_width() {
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 4);
  return gfx::text_width("Dropline - V91.01.14");
}

}  // namespace

TEST_F(GameScreenTest, VersionBoxFollowsTheMeasuredText) {
  EXPECT_EQ(pixel(0, 0), BLUE);
  EXPECT_EQ(pixel(639, 349), BLUE);
  EXPECT_EQ(pixel(630, 5), BLUE);
  const int w = version_text_width();
  const int right = w + 16;
  EXPECT_LT(right + 3, 347);  // box and shadow end left of the SOUND button
  // Outline in light blue: left x 8, top y 300, right w + 16, bottom 28 + 309.
  for (int y = 300; y <= 337; ++y) {
    EXPECT_EQ(pixel(8, y), LIGHT_BLUE) << y;
    EXPECT_EQ(pixel(right, y), LIGHT_BLUE) << y;
    EXPECT_EQ(pixel(7, y), BLUE) << y;
  }
  for (int x = 8; x <= right; ++x) EXPECT_EQ(pixel(x, 337), LIGHT_BLUE) << x;
  EXPECT_EQ(pixel(8, 338), BLUE);
  EXPECT_EQ(pixel(8, 299), BLUE);
  EXPECT_EQ(pixel(10, 299), BLUE);
  EXPECT_EQ(pixel(20, 338), BLUE);
  // The shadow: 3 right, 4 up.
  EXPECT_EQ(pixel(11, 296), BLACK);
  EXPECT_EQ(pixel(right + 3, 296), BLACK);
  EXPECT_EQ(pixel(right + 3, 333), BLACK);
  EXPECT_EQ(pixel(right + 4, 320), BLUE);
  EXPECT_EQ(pixel(right + 1, 334), BLUE);
  EXPECT_EQ(pixel(10, 296), BLUE);
  EXPECT_EQ(pixel(11, 295), BLUE);
  // Halftone below the text, white text and its black copy.
  for (int y = 330; y <= 336; ++y) {
    for (int x = 9; x < right; ++x) EXPECT_EQ(pixel(x, y), halftone_at(x, y)) << x << "," << y;
  }
  TextStyle gothic{gfx::GOTHIC_FONT, 4};
  EXPECT_EQ(text_mismatches(glyph_mask(12, 300, "Dropline - V91.01.14", gothic), WHITE, 9, 301,
                            right - 1, 336),
            0);
}

TEST_F(GameScreenTest, BoardIsADottedPanelWithBlackSideAndTopFaces) {
  for (auto [x, y] : {std::pair{12, 15}, {417, 15}, {12, 290}, {417, 290}, {200, 290}}) {
    EXPECT_EQ(pixel(x, y), WHITE) << x << "," << y;
  }
  EXPECT_EQ(pixel(427, 283), WHITE);  // the side face's lower back corner, 10 right, 7 up
  EXPECT_EQ(pixel(427, 8), WHITE);
  EXPECT_EQ(pixel(22, 8), WHITE);
  EXPECT_EQ(pixel(428, 100), BLUE);
  EXPECT_EQ(pixel(100, 7), BLUE);
  EXPECT_EQ(pixel(420, 145), BLACK);
  EXPECT_EQ(pixel(425, 20), BLACK);
  EXPECT_EQ(pixel(420, 284), BLACK);
  EXPECT_EQ(pixel(208, 12), BLACK);
  // The front face outside the cell boxes is the cyan dotted fill.
  int dots = 0;
  for (int y = 16; y < 290; ++y) {
    for (int x = 13; x < 417; ++x) {
      if (inside_a_cell_box(x, y)) continue;
      EXPECT_EQ(pixel(x, y), close_dot_at(x, y)) << x << "," << y;
      dots += pixel(x, y) == CYAN;
    }
  }
  EXPECT_GT(dots, 1000);
}

TEST_F(GameScreenTest, EightMarkersCrossTheTopFace) {
  // Right of the board's slanted left edge, the top face holds nothing but the markers: two
  // lines side by side from (50c+65, 15) to (50c+75, 8), a pixel apart, each unbroken.
  for (int y = 9; y <= 14; ++y) {
    const double along = (15 - y) * 10.0 / 7;  // the first line's x offset in this row
    std::vector<int> whites(COLUMNS, 0);
    for (int x = 23; x <= 416; ++x) {
      if (pixel(x, y) != WHITE) {
        EXPECT_EQ(pixel(x, y), BLACK) << x << "," << y;
        continue;
      }
      const int c = (x - 40) / 50;
      const double from_line = x - (50 * c + 65 + along);
      EXPECT_TRUE(from_line >= -1.5 && from_line <= 2.5) << "off the markers at " << x << "," << y;
      ++whites[c];
    }
    for (int c = 0; c < COLUMNS - 1; ++c) {
      EXPECT_GE(whites[c], 2) << "marker " << c << " broken in row " << y;
      EXPECT_LE(whites[c], 4) << "marker " << c << " too wide in row " << y;
    }
  }
  for (int c = 0; c < COLUMNS; ++c) {
    EXPECT_EQ(pixel(50 * c + 75, 8), WHITE);
    EXPECT_EQ(pixel(50 * c + 76, 8), WHITE);
    EXPECT_EQ(pixel(50 * c + 65, 15), WHITE);
    EXPECT_EQ(pixel(50 * c + 66, 15), WHITE);
  }
  // No marker at the left end of the board.
  EXPECT_FALSE(any_pixel(WHITE, 23, 9, 62, 14));
}

TEST_F(GameScreenTest, EveryHoleIsACopyOfTheFirst) {
  const std::vector<uint8_t> first = cell_box(0, 0);
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r) EXPECT_EQ(cell_box(c, r), first) << c << "," << r;
  }
  ASSERT_NE(game_state.piece_images[EMPTY], nullptr);
  const int x = board.cells[0][0].x, y = board.cells[0][0].y;
  EXPECT_EQ(pixel(x + 18, y), WHITE);
  EXPECT_EQ(pixel(x, y - 13), WHITE);
  EXPECT_EQ(pixel(x - 17, y), BLACK);  // the crescent along the lower left
  // The white of the hole: a rim symmetric about the centre, and inside it an arc centred 4
  // right and 4 up round the lower left, which bounds the halftone; between the two lies the
  // black crescent.
  for (int dy = -15; dy <= 15; ++dy) {
    for (int dx = -18; dx <= 18; ++dx) {
      const int p = pixel(x + dx, y + dy);
      const double rx = dx / 18.0, ry = dy / 13.0;              // from the hole's centre
      const double ax = (dx - 4) / 18.0, ay = (dy + 4) / 13.0;  // from the arc's centre
      const double to_arc = std::sqrt(ax * ax + ay * ay);
      if (p == LIGHT_BLUE) {
        EXPECT_LT(to_arc, 1.05) << "halftone outside the arc at " << dx << "," << dy;
      }
      if (p != WHITE) continue;
      const double degrees = std::atan2(-ay, ax) * 180 / std::numbers::pi;
      const bool on_arc = std::abs(to_arc - 1.0) < 0.1 && (degrees >= 140 || degrees <= -45);
      const bool on_rim = std::sqrt(rx * rx + ry * ry) > 0.85 && pixel(x - dx, y + dy) == WHITE;
      EXPECT_TRUE(on_arc || on_rim) << "white off the rim and the arc at " << dx << "," << dy;
    }
  }
  EXPECT_EQ(pixel(x, y + 12), BLACK);  // the crescent at the bottom
  EXPECT_EQ(pixel(x - 10, y + 8), BLACK);
  for (auto [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {5, -3}, {8, 5}}) {
    EXPECT_EQ(pixel(x + dx, y + dy), halftone_at(x + dx, y + dy)) << dx << "," << dy;
  }
}

TEST_F(GameScreenTest, RedrawCellsTouchesOnlyTheCellBoxes) {
  board.cells[1][7].owner = HUMAN;
  draw_cell(1, 7);
  board.cells[2][7].owner = COMPUTER;
  draw_cell(2, 7);
  std::vector<std::vector<uint8_t>> boxes;
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r) boxes.push_back(cell_box(c, r));
  }
  fill_screen(14);
  redraw_cells();
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r) EXPECT_EQ(cell_box(c, r), boxes[c * ROWS + r]);
  }
  for (int y = 0; y < platform::SCREEN_H; ++y) {
    for (int x = 0; x < platform::SCREEN_W; ++x) {
      if (!inside_a_cell_box(x, y)) {
        ASSERT_EQ(pixel(x, y), 14) << x << "," << y;
      }
    }
  }
}

TEST_F(GameScreenTest, MidGameRedrawAfterTheInformationPageRestoresTheScreen) {
  for (int16_t column : {3, 3, 4, 0}) {
    const int16_t owner = column == 4 ? COMPUTER : HUMAN;
    animate_drop(owner, column, place(owner, column));
  }
  const Snapshot before = snapshot();
  platform::headless::idle(1);
  platform::headless::press(300, 100);
  show_info_screen();
  ASSERT_NE(snapshot(), before);
  draw_game_screen();
  EXPECT_EQ(snapshot(), before);
}
