// The game screen: background, version box, the board's faces and markers, the holes as
// copies of the first, and the cells restored from the cache.
#include <cstring>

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
  // Right of the board's slanted left edge, the top face holds nothing but the markers, as
  // the lines between their end points draw them.
  const std::vector<uint8_t> drawn = grab(23, 9, 416, 14);
  auto saved = std::make_unique<platform::Frame>(platform::frame());
  fill_screen(BLACK);
  gfx::set_colour(WHITE);
  for (int c = 0; c < COLUMNS; ++c) {
    gfx::line(50 * c + 65, 15, 50 * c + 75, 8);
    gfx::line(50 * c + 66, 15, 50 * c + 76, 8);
  }
  const std::vector<uint8_t> expected = grab(23, 9, 416, 14);
  platform::frame() = *saved;
  EXPECT_EQ(drawn, expected);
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
  // The white of the hole is its rim and the inner arc.
  const std::vector<uint8_t> outline = drawn_on_blank([&] {
    gfx::set_colour(WHITE);
    gfx::arc(x + 4, y - 4, 145, 310, 18);
    gfx::circle(x, y, 18);
  });
  for (int py = y - 15; py <= y + 15; ++py) {
    for (int px = x - 18; px <= x + 18; ++px) {
      EXPECT_EQ(pixel(px, py) == WHITE, at(outline, px, py) == WHITE) << px - x << "," << py - y;
    }
  }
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
