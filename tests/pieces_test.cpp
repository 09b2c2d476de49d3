// Pieces and the image cache: the look of a piece of either side, one saved image per owner
// taken at its first showing and copied unchanged ever after, and the hole put back.
#include "screen/pieces.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "screen/game_screen.h"
#include "screen_fixture.h"

using namespace screen_test;

namespace {

struct PiecesTest : ScreenTest {
  void SetUp() override {
    ScreenTest::SetUp();
    draw_game_screen();
  }
  void show(int16_t owner, int16_t column, int16_t row) {
    board.cells[column][row].owner = owner;
    draw_cell(column, row);
  }
};

// The grey pixels of the piece centred on (x, y).
std::vector<std::pair<int, int>> grey_pixels(int x, int y) {
  std::vector<std::pair<int, int>> grey;
  for (int py = y - 15; py <= y + 15; ++py) {
    for (int px = x - 18; px <= x + 18; ++px) {
      if (pixel(px, py) == 7) grey.push_back({px, py});
    }
  }
  return grey;
}

bool touches(int x, int y, int colour) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && pixel(x + dx, y + dy) == colour) return true;
    }
  }
  return false;
}

void expect_shading(int x, int y) {
  const std::vector<std::pair<int, int>> grey = grey_pixels(x, y);
  ASSERT_FALSE(grey.empty());
  for (auto [px, py] : grey) {
    EXPECT_TRUE(touches(px, py, 15)) << "off the rim at " << px - x << "," << py - y;
    EXPECT_GE(py - y, -9) << "above the start of the arcs at " << px - x;
    EXPECT_LE(px - x, 10) << "right of their end at " << py - y;
  }
  for (int dy = -8; dy <= 12; ++dy) {
    EXPECT_TRUE(std::any_of(grey.begin(), grey.end(), [&](auto p) { return p.second == y + dy; }))
        << "a gap in the shading at " << dy;
  }
  EXPECT_EQ(pixel(x - 17, y), 7) << "on the left";
  EXPECT_EQ(pixel(x, y + 12), 7) << "at the bottom";
}

}  // namespace

TEST_F(PiecesTest, PieceHasRimDiscShadingArcsAndCrown) {
  struct Case {
    int16_t owner;
    int disc;
    int crown;
  };
  for (const Case& c : {Case{HUMAN, 4, 12}, Case{COMPUTER, 0, 8}}) {
    SCOPED_TRACE(c.owner);
    start_screen();
    draw_game_screen();
    show(c.owner, 3, 5);
    const int x = board.cells[3][5].x, y = board.cells[3][5].y;
    // White rim, 18 pixels to either side and 13 up and down.
    for (auto [dx, dy] : {std::pair{18, 0}, {-18, 0}, {0, 13}, {0, -13}}) {
      EXPECT_EQ(pixel(x + dx, y + dy), 15) << dx << "," << dy;
    }
    EXPECT_EQ(pixel(x + 19, y), pixel(board.cells[3][4].x + 19, board.cells[3][4].y));
    // The disc in the piece colour, also in the notch above the crown's centre.
    EXPECT_EQ(pixel(x + 12, y), c.disc);
    EXPECT_EQ(pixel(x, y - 9), c.disc);
    EXPECT_EQ(pixel(x, y - 3), c.disc);
    // Crown outline points and its solid inside.
    const std::pair<int, int> crown[] = {{0, 0},  {3, -4},  {6, 0},  {9, -4},  {7, 4},
                                         {-7, 4}, {-9, -4}, {-6, 0}, {-3, -4}, {0, 2},
                                         {0, 3},  {-5, 2},  {5, 2}};
    for (auto [dx, dy] : crown) EXPECT_EQ(pixel(x + dx, y + dy), c.crown) << dx << "," << dy;
    EXPECT_EQ(pixel(x, y + 6), c.disc);                                       // below the base
    for (int dx : {-6, 0, 6}) EXPECT_EQ(pixel(x + dx, y - 1), c.disc) << dx;  // above the notches
    // The grey shading runs just inside the lower left of the rim, from the left side round
    // the bottom without a gap, each of its pixels next to the rim.
    expect_shading(x, y);
    EXPECT_EQ(gfx::colour(), 15);
  }
}

TEST_F(PiecesTest, DrawPieceOfAnEmptyCellDrawsNothing) {
  const Snapshot before = snapshot();
  draw_piece(4, 4);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PiecesTest, FirstImageOfAnOwnerIsCopiedUnchangedEverAfter) {
  // A mark in the margin of the first cell shown becomes part of the HUMAN image.
  const Cell& first = board.cells[2][6];
  gfx::put_pixel(first.x - 18, first.y - 15, 14);
  show(HUMAN, 2, 6);
  const void* image = game_state.piece_images[HUMAN];
  ASSERT_NE(image, nullptr);
  const std::vector<uint8_t> taken = cell_box(2, 6);

  show(HUMAN, 5, 1);
  EXPECT_EQ(cell_box(5, 1), taken);
  // A later showing over another mark, and in a new game, still copies the first image.
  const Cell& other = board.cells[6][3];
  gfx::put_pixel(other.x + 18, other.y + 15, 13);
  show(HUMAN, 6, 3);
  EXPECT_EQ(cell_box(6, 3), taken);
  reset_board();
  show(HUMAN, 0, 7);
  EXPECT_EQ(cell_box(0, 7), taken);
  EXPECT_EQ(game_state.piece_images[HUMAN], image);
  EXPECT_EQ(game_state.piece_images[COMPUTER], nullptr);
}

TEST_F(PiecesTest, EmptyCellPutsTheHoleBackExactly) {
  const std::vector<uint8_t> hole = cell_box(4, 2);
  for (int16_t owner : {HUMAN, COMPUTER, HUMAN}) {
    show(owner, 4, 2);
    EXPECT_NE(cell_box(4, 2), hole);
    show(EMPTY, 4, 2);
    EXPECT_EQ(cell_box(4, 2), hole);
  }
}
