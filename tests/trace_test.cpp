#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "board_setup.h"
#include "core/game_state.h"
#include "platform/headless/headless.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_view.h"
#include "screen/game_screen.h"
#include "screen/trace.h"
#include "screen_fixture.h"

namespace {

using screen_test::any_pixel;
using screen_test::pixel;
using screen_test::small_text_mismatches;

// Every pixel of the rectangle is the colour or a glyph pixel of the given text colour.
bool filled_except_text(int colour, int text_colour, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (pixel(x, y) != colour && pixel(x, y) != text_colour) return false;
    }
  }
  return true;
}

class Trace : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    screen_test::fill_screen(0);
    game_state.lookahead_mode = FAST_MODE;
    game_state.debug_trace = 0;
  }
};

TEST_F(Trace, ThinkingDrawsTheMarkAndTheDepthInTheStatusBox) {
  show_thinking(190, 291, 9, 4);
  for (int y = 290; y <= 296; ++y) {
    for (int x = 187; x <= 191; ++x) {
      const bool in_mark = x >= 188 && x <= 190 && y >= 291 && y <= 295;
      EXPECT_EQ(pixel(x, y), in_mark ? 9 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(small_text_mismatches(489, 259, "thinking (4)", 9), 0);
  show_thinking(190, 291, 1, 4);
  EXPECT_EQ(pixel(189, 293), 1);
  EXPECT_EQ(small_text_mismatches(489, 259, "thinking (4)", 1), 0);
  EXPECT_FALSE(any_pixel(9, 0, 0, 639, 349));
}

TEST_F(Trace, PassColumnStandsAtItsDepth) {
  const int16_t candidates[] = {2, 5, 7};
  for (int16_t depth : {2, 4, 6, 8}) {
    screen_test::fill_screen(0);
    const int left = 417 + 16 * depth;
    show_trace_pass(depth, 3, -40, candidates);
    EXPECT_TRUE(filled_except_text(1, 15, left, 0, 639, 290)) << "depth " << depth;
    EXPECT_FALSE(any_pixel(1, 0, 0, left - 1, 349)) << "depth " << depth;
    EXPECT_FALSE(any_pixel(1, 0, 291, 639, 349)) << "depth " << depth;
    EXPECT_EQ(small_text_mismatches(left, 2, "3", 15), 0);
    EXPECT_EQ(small_text_mismatches(left, 12, "-40", 15), 0);
    EXPECT_EQ(small_text_mismatches(left, 25, "2", 15), 0);
    EXPECT_EQ(small_text_mismatches(left, 35, "5", 15), 0);
    EXPECT_EQ(small_text_mismatches(left, 45, "7", 15), 0);
    EXPECT_FALSE(any_pixel(15, left, 55, 639, 290)) << "only three candidates";
  }
}

TEST_F(Trace, LaterPassWipesOnlyWhatLiesRightOfIt) {
  const int16_t first[] = {0, 1, 2, 3, 4, 5, 6, 7};
  const int16_t second[] = {3};
  show_trace_pass(2, 8, 512, first);
  show_trace_pass(4, 1, 652, second);
  EXPECT_EQ(small_text_mismatches(449, 2, "8", 15), 0);
  EXPECT_EQ(small_text_mismatches(449, 95, "7", 15), 0);
  EXPECT_EQ(small_text_mismatches(481, 2, "1", 15), 0);
  show_trace_pass(2, 8, 512, first);              // a new search starts over and wipes depth 4
  EXPECT_FALSE(any_pixel(15, 473, 0, 639, 290));  // "512" ends at x 472
}

TEST_F(Trace, ScoreLineStandsFourPixelsLowerPerDepth) {
  for (int16_t depth : {2, 4, 6}) {
    screen_test::fill_screen(0);
    show_trace_score(135, 290, -7, depth);
    const int top = 290 + 4 * depth;
    EXPECT_TRUE(filled_except_text(1, 7, 134, top - 1, 180, top + 12)) << "depth " << depth;
    EXPECT_EQ(pixel(133, top), 0);
    EXPECT_EQ(pixel(181, top), 0);
    EXPECT_EQ(pixel(150, top - 2), 0);
    EXPECT_EQ(pixel(150, top + 13), 0);
    EXPECT_EQ(small_text_mismatches(135, top, "-7", 7), 0) << "depth " << depth;
  }
}

// Start-up installs the screen's view: what the search reports through search_view lands on
// the screen, and its trial pieces show as the board's cells.
TEST_F(Trace, TheInstalledViewDrawsOnTheScreen) {
  draw_game_screen();  // the holes, so that an emptied cell shows one again
  const Cell& cell = board.cells[3][5];
  const std::vector<uint8_t> hole = screen_test::cell_box(3, 5);
  board.cells[3][5].owner = HUMAN;
  search_view->trial_cell(3, 5);
  EXPECT_EQ(pixel(cell.x + 18, cell.y), 15) << "the rim";
  EXPECT_EQ(pixel(cell.x + 12, cell.y), game_state.piece_colour[HUMAN]) << "the disc";
  board.cells[3][5].owner = EMPTY;
  search_view->trial_cell(3, 5);
  EXPECT_EQ(screen_test::cell_box(3, 5), hole) << "taken back";

  screen_test::fill_screen(0);
  search_view->thinking(3, 4, true);  // the mark under column 3's centre, x 190, at y 291
  EXPECT_EQ(pixel(189, 293), 9);
  EXPECT_EQ(small_text_mismatches(489, 259, "thinking (4)", 9), 0);
  search_view->thinking(3, 4, false);
  EXPECT_EQ(pixel(189, 293), 1);
  EXPECT_EQ(small_text_mismatches(489, 259, "thinking (4)", 1), 0);
  const int16_t candidates[] = {6};
  search_view->pass(2, 1, 17, candidates);
  EXPECT_EQ(small_text_mismatches(449, 2, "1", 15), 0);
  EXPECT_EQ(small_text_mismatches(449, 25, "6", 15), 0);
  search_view->score(2, -7, 2);  // 5 left of column 2's centre, 8 below the board
  EXPECT_EQ(small_text_mismatches(135, 298, "-7", 7), 0);
}

TEST_F(Trace, SearchWithTraceOffDrawsOnlyMarksAndThinkingText) {
  set_position({"22112.11", "11221.22", "22112.11", "11221.22", "22112211", "11221122", "22112211",
                "11221122"});
  const screen_test::Snapshot before = screen_test::snapshot();
  choose_column(COMPUTER);
  EXPECT_EQ(screen_test::snapshot(), before) << "nothing drawn for one open column";

  set_position({"........", "........", "........", "........", "........", "........", "1.......",
                "222.11.."});
  choose_column(COMPUTER);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (pixel(x, y) == 0) continue;
      const bool in_mark = y >= 291 && y <= 295 && (x + 2) % 50 >= 40 && (x + 2) % 50 <= 42;
      const bool in_text = x >= 489 && x < 489 + 8 * 12 && y >= 259 && y <= 266;
      ASSERT_TRUE(in_mark || in_text) << x << "," << y;
      ASSERT_EQ(pixel(x, y), 1) << x << "," << y;
    }
  }
  for (int c = 0; c < COLUMNS; ++c) EXPECT_EQ(pixel(50 * c + 39, 293), 1) << "mark " << c;
  EXPECT_EQ(small_text_mismatches(489, 259, "thinking (2)", 1), 0);
}

TEST_F(Trace, SlowSearchShowsADepthEightColumnOnlyAfterADepthSixScoring) {
  game_state.lookahead_mode = SLOW_MODE;
  game_state.debug_trace = 1;
  reset_board();  // eight equal candidates: the SLOW limit ends the search at depth 6
  choose_column(COMPUTER);
  EXPECT_EQ(small_text_mismatches(513, 2, "8", 15), 0);
  EXPECT_FALSE(any_pixel(15, 545, 0, 639, 290));
  for (int c = 0; c < COLUMNS; ++c) {
    EXPECT_EQ(small_text_mismatches(50 * c + 35, 306, "512", 7), 0) << "depth 4, column " << c;
  }
  EXPECT_FALSE(any_pixel(7, 0, 314, 639, 349)) << "no depth-6 score";
}

// ---- the pace of a traced search, on the virtual clock ----

// What the screen's view did at one trial cell: how long it waited there, with what on the
// board and on the screen when the call returned.
struct TrialCellSeen {
  int scoring;  // the scoring it belongs to, from 0
  uint64_t waited_ms;
  bool placed;       // the call showed a piece placed (not one taken away)
  bool piece_shown;  // the cell shows the disc in the piece's colour
  bool mark_shown;   // the mark under the candidate's column shows in colour 9
  int trial_pieces;  // trial pieces on the board
};

std::vector<TrialCellSeen> seen_cells;
int scorings = 0;
int16_t scoring_column = -1;
Board position_searched;  // the board before the search: what is not in it is a trial piece

int trial_pieces_on_board() {
  int count = 0;
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r) {
      count += board.cells[c][r].owner != position_searched.cells[c][r].owner ? 1 : 0;
    }
  }
  return count;
}

void watch_thinking(int16_t column, int16_t depth, bool scoring) {
  screen_search_view.thinking(column, depth, scoring);
  if (scoring) scoring_column = column;
  if (!scoring) ++scorings;
}

void watch_trial_cell(int16_t column, int16_t row) {
  const uint64_t before = platform::headless::now_ms();
  screen_search_view.trial_cell(column, row);
  const Cell& cell = board.cells[column][row];
  const int owner = cell.owner;
  seen_cells.push_back(
      {scorings, platform::headless::now_ms() - before, owner != EMPTY,
       owner != EMPTY && pixel(cell.x + 12, cell.y) == game_state.piece_colour[owner],
       pixel(board.cells[scoring_column][0].x - 1, 293) == 9, trial_pieces_on_board()});
}

const SearchView watching_view = {watch_thinking, screen_search_view.pass, screen_search_view.score,
                                  watch_trial_cell};

class TracePace : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    draw_game_screen();
    search_view = &watching_view;
    seen_cells.clear();
    scorings = 0;
    game_state.lookahead_mode = SLOW_MODE;
  }
  void TearDown() override { search_view = &screen_search_view; }

  // The search on a real middle game; returns how far the clock moved.
  uint64_t search() {
    set_position({"........", "........", "........", "........", "...2....", "..121...",
                  "..2121..", ".112212."});
    position_searched = board;
    lookahead_trials = 0;
    const uint64_t start = platform::headless::now_ms();
    choose_column(COMPUTER);
    return platform::headless::now_ms() - start;
  }
};

TEST_F(TracePace, EachScoringWaitsTwoFramesWithItsTrialPiecesShown) {
  game_state.debug_trace = 1;
  const uint64_t took = search();
  ASSERT_GT(scorings, 2);
  EXPECT_EQ(took, static_cast<uint64_t>(scorings) * SCORING_SHOWN_MS);
  std::vector<uint64_t> waited(static_cast<size_t>(scorings), 0);
  std::vector<int> waits(static_cast<size_t>(scorings), 0);
  for (const TrialCellSeen& seen : seen_cells) {
    if (seen.waited_ms == 0) continue;
    EXPECT_TRUE(seen.placed) << "a wait shows a piece, not a hole";
    EXPECT_TRUE(seen.piece_shown);
    EXPECT_TRUE(seen.mark_shown);
    EXPECT_GE(seen.trial_pieces, 1);
    waited[static_cast<size_t>(seen.scoring)] += seen.waited_ms;
    ++waits[static_cast<size_t>(seen.scoring)];
  }
  for (int i = 0; i < scorings; ++i) {
    EXPECT_EQ(waited[static_cast<size_t>(i)], static_cast<uint64_t>(SCORING_SHOWN_MS)) << i;
    EXPECT_EQ(waits[static_cast<size_t>(i)], 2) << "two frames, scoring " << i;
  }
}

TEST_F(TracePace, WithTheTraceOffNothingWaits) {
  game_state.debug_trace = 0;
  EXPECT_EQ(search(), 0u);
  EXPECT_GT(lookahead_trials, 0u);
  EXPECT_GT(scorings, 2);
  EXPECT_TRUE(seen_cells.empty());
}

}  // namespace
