// The panels: the result banner and its count, the rings round every four, the score box and
// the status box with the computer's last move.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "screen/game_screen.h"
#include "screen/panels.h"
#include "screen/pieces.h"
#include "screen_fixture.h"

using namespace screen_test;

namespace {

constexpr int BLUE = 1, BLACK = 0, WHITE = 15, LIGHT_BLUE = 9, RING = 13;

struct PanelsTest : ScreenTest {
  void SetUp() override {
    ScreenTest::SetUp();
    draw_game_screen();
  }
};

// Drops the pieces column by column as listed, each shown in its cell.
void put_pieces(std::initializer_list<std::pair<int16_t, int16_t>> pieces) {
  for (auto [owner, column] : pieces) draw_cell(column, place(owner, column));
}

bool ringed(int c, int r) {
  const Cell& cell = board.cells[c][r];
  return pixel(cell.x + 18, cell.y) == RING && pixel(cell.x - 18, cell.y) == RING &&
         pixel(cell.x, cell.y - 13) == RING && pixel(cell.x, cell.y + 13) == RING;
}

struct Box {
  int left = 639, top = 349, right = 0, bottom = 0;
  void add(int x, int y) {
    left = std::min(left, x), right = std::max(right, x);
    top = std::min(top, y), bottom = std::max(bottom, y);
  }
};

// The banner region holds the text in its colour centred on x 528, its black shadow 4 right
// and 2 up behind it, and the blue background; nothing else.
void expect_banner(int colour) {
  Box text, shadow;
  for (int y = 60; y <= 170; ++y) {
    for (int x = 429; x <= 639; ++x) {
      const int p = pixel(x, y);
      ASSERT_TRUE(p == BLUE || p == BLACK || p == colour) << x << "," << y << ": " << p;
      if (p == colour) {
        text.add(x, y);
        const int behind = pixel(x + 4, y - 2);
        EXPECT_TRUE(behind == BLACK || behind == colour) << "shadow of " << x << "," << y;
      }
      if (p == BLACK) {
        shadow.add(x, y);
        EXPECT_EQ(pixel(x - 4, y + 2), colour) << "black without its text at " << x << "," << y;
      }
    }
  }
  ASSERT_LE(text.left, text.right) << "no text";
  // Centred by the advance widths, so the ink may sit up to 2 pixels off the centre.
  EXPECT_LE(std::abs(text.left + text.right - 2 * 528), 4) << text.left << ".." << text.right;
  EXPECT_EQ(text.top, 116);  // the capitals' tops, whatever the text
  EXPECT_EQ(shadow.right, text.right + 4);
  EXPECT_EQ(shadow.top, text.top - 2);
  EXPECT_EQ(shadow.bottom, text.bottom - 2);
}

}  // namespace

TEST_F(PanelsTest, ResultShowsTheBannerCountsTheGameAndPlaysTheFanfare) {
  struct Case {
    int16_t outcome;
    const char* text;
    int colour;
    int slot;
    const char* counts;
  };
  const Case cases[] = {
      {HUMAN, "YOU WON!", RING, 1, "  0      1      0"},
      {COMPUTER, "I WON!", WHITE, 2, "  1      0      0"},
      {EMPTY, "DRAW", WHITE, 0, "  0      0      1"},
      {7, "DRAW", WHITE, 0, "  0      0      1"},  // no such outcome: shown and counted as a draw
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    start_screen();
    draw_game_screen();
    show_result(c.outcome);
    expect_banner(c.colour);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game_state.tally[i], i == c.slot ? 1 : 0) << i;
    // The score box is drawn after the justification is back to left and top.
    EXPECT_EQ(small_text_mismatches(457, 35, c.counts, WHITE), 0);
    const auto& tones = platform::headless::tones();
    ASSERT_EQ(tones.size(), 29u);
    EXPECT_EQ(tones.back().hz, 0);
    EXPECT_EQ(tones.back().at_ms, 1120u);
  }
}

TEST_F(PanelsTest, RingsGoRoundEveryPieceOfEachFour) {
  using Pieces = std::initializer_list<std::pair<int16_t, int16_t>>;
  using Cells = std::set<std::pair<int, int>>;
  const int16_t H = HUMAN, C = COMPUTER;
  struct Case {
    const char* name;
    Pieces pieces;
    Cells rings;
  };
  const Case cases[] = {
      {"horizontal five",
       {{H, 1}, {H, 2}, {H, 3}, {H, 4}, {H, 5}, {C, 1}, {C, 3}},
       {{1, 7}, {2, 7}, {3, 7}, {4, 7}, {5, 7}}},
      {"vertical five",
       {{C, 2}, {H, 2}, {H, 2}, {H, 2}, {H, 2}, {H, 2}, {C, 3}},
       {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}}},
      // The last piece at (2,4) starts a horizontal four and tops a vertical one: only the
      // horizontal is ringed.
      {"horizontal before vertical",
       {{H, 2},
        {H, 2},
        {H, 2},
        {C, 3},
        {C, 3},
        {C, 3},
        {H, 3},
        {C, 4},
        {C, 4},
        {C, 4},
        {H, 4},
        {C, 5},
        {C, 5},
        {C, 5},
        {H, 5},
        {H, 2}},
       {{2, 4}, {3, 4}, {4, 4}, {5, 4}}},
      {"diagonal down to the left",
       {{H, 0}, {C, 1}, {H, 1}, {C, 2}, {C, 2}, {H, 2}, {C, 3}, {H, 3}, {C, 3}, {H, 3}},
       {{3, 4}, {2, 5}, {1, 6}, {0, 7}}},
      {"diagonal down to the right",
       {{H, 7}, {C, 6}, {H, 6}, {C, 5}, {C, 5}, {H, 5}, {C, 4}, {H, 4}, {C, 4}, {H, 4}},
       {{4, 4}, {5, 5}, {6, 6}, {7, 7}}},
      {"no four", {{H, 0}, {H, 1}, {H, 2}, {C, 0}, {C, 0}, {C, 0}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start_screen();
    draw_game_screen();
    put_pieces(c.pieces);
    highlight_fours();
    for (int col = 0; col < COLUMNS; ++col) {
      for (int row = 0; row < ROWS; ++row) {
        if (board.cells[col][row].owner == EMPTY) continue;
        EXPECT_EQ(ringed(col, row), c.rings.count({col, row}) == 1) << col << "," << row;
      }
    }
    EXPECT_EQ(gfx::colour(), RING);
  }
}

TEST_F(PanelsTest, ScoreBoxShowsTheCountsAndWidensPastNineHundredNinetyNine) {
  struct Case {
    uint16_t draws, you, me;
    const char* counts;
  };
  const Case cases[] = {
      {0, 0, 0, "  0      0      0"},
      {3, 12, 1000, "1000     12      3"},
      {65535, 999, 7, "  7    999    65535"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    fill_screen(BLUE);
    game_state.tally[0] = c.draws;
    game_state.tally[1] = c.you;
    game_state.tally[2] = c.me;
    draw_score_box();
    EXPECT_EQ(small_text_mismatches(457, 20, "Me     You    Draws", WHITE), 0);
    EXPECT_EQ(small_text_mismatches(457, 35, c.counts, WHITE), 0);
  }
  // Box outline and halftone, the shadow 7 right and 5 up.
  for (auto [x, y] : {std::pair{444, 15}, {613, 15}, {444, 47}, {613, 47}, {500, 47}}) {
    EXPECT_EQ(pixel(x, y), LIGHT_BLUE) << x << "," << y;
  }
  EXPECT_EQ(pixel(445, 45), halftone_at(445, 45));
  EXPECT_EQ(pixel(446, 45), halftone_at(446, 45));
  EXPECT_EQ(pixel(451, 10), BLACK);
  EXPECT_EQ(pixel(618, 42), BLACK);
  EXPECT_EQ(pixel(614, 30), BLACK);
  EXPECT_EQ(pixel(450, 12), BLUE);
  EXPECT_EQ(pixel(619, 20), BLUE);
  EXPECT_EQ(pixel(614, 43), BLUE);
  EXPECT_EQ(pixel(443, 30), BLUE);
}

TEST_F(PanelsTest, LastMoveCountsColumnsFromOne) {
  struct Case {
    int16_t column;
    const char* text;
  };
  for (const Case& c : {Case{0, "My last move: 1"}, Case{7, "My last move: 8"}}) {
    SCOPED_TRACE(c.text);
    show_last_move(c.column);
    EXPECT_EQ(small_text_mismatches(489, 259, c.text, WHITE), 0);
    EXPECT_FALSE(any_pixel(WHITE, 478, 256, 619, 258));
    EXPECT_FALSE(any_pixel(WHITE, 489 + 15 * 8, 256, 619, 269));
  }
  for (auto [x, y] : {std::pair{477, 255}, {620, 255}, {477, 270}, {620, 270}}) {
    EXPECT_EQ(pixel(x, y), LIGHT_BLUE) << x << "," << y;
  }
  EXPECT_EQ(pixel(623, 252), BLACK);
  EXPECT_EQ(pixel(621, 267), BLACK);
  EXPECT_EQ(pixel(480, 253), BLUE);
  EXPECT_EQ(pixel(621, 268), BLUE);
  // The empty status box wipes the text.
  draw_status_box();
  EXPECT_FALSE(any_pixel(WHITE, 478, 256, 619, 269));
  EXPECT_EQ(pixel(500, 262), halftone_at(500, 262));
}
