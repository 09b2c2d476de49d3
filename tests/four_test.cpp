/*
 * Checks find_four through its return value and the owner it leaves in game_state.winner. A table
 * of positions fixes the results by hand, two tests look at repeated searches and at side effects
 * on the board, and the last compares thousands of random positions with a plain reference search.
 * Where a position holds several fours, the scan order decides which owner is expected. The board
 * and game_state are shared globals, so each test sets up its position before it searches.
 */
#include <gtest/gtest.h>

#include <random>

#include "board/board.h"
#include "board/four.h"
#include "board_setup.h"
#include "core/game_state.h"

namespace {

// One position, top row first, with 1 for HUMAN, 2 for COMPUTER and a dot for an empty cell.
// `found` is a flag, not a count: a line of five, which contains two fours, still expects 1.
struct FourCase {
  const char* name;
  RowStrings rows;
  int16_t found;
  int16_t winner;
};

// The last four cases each hold a four for both sides, so they pin the order and not just the
// detection. In the first "lower start" case both fours begin in column 0, the horizontal one at
// row 7 and the vertical one at row 3; scanning upwards meets row 7 first, so COMPUTER wins.
// Another test picks entry 7 by index, so new cases belong after it.
const FourCase FOUR_CASES[] = {
    {"empty board",
     {"........", "........", "........", "........", "........", "........", "........",
      "........"},
     0,
     EMPTY},
    {"three in a row",
     {"........", "........", "........", "........", "........", "........", "2.......",
      "111.2..."},
     0,
     EMPTY},
    {"full board without a four", FULL_NO_FOUR, 0, EMPTY},
    {"line of five",
     {"........", "........", "........", "........", "........", "........", "........",
      "...22222"},
     1,
     COMPUTER},
    {"horizontal in columns 4 to 7",
     {"........", "........", "........", "........", "........", "........", "........",
      "2.2.1111"},
     1,
     HUMAN},
    {"vertical in rows 4 to 7",
     {"........", "........", "........", "........", ".......2", ".......2", ".......2",
      "1.....12"},
     1,
     COMPUTER},
    {"vertical in rows 0 to 3",
     {"1.......", "1.......", "1.......", "1.......", "2.......", "2.......", "1.......",
      "2......."},
     1,
     HUMAN},
    {"diagonal down-left from row 0 column 3",
     {"...2....", "..22....", ".211....", "2111....", "1222....", "1211....", "2111....",
      "2212...."},
     1,
     COMPUTER},
    {"diagonal down-right ending at row 7 column 7",
     {"........", "........", "........", "........", "....1...", "....21..", "....221.",
      "....2121"},
     1,
     HUMAN},
    {"horizontal on row 5",
     {"........", "........", "........", "........", "........", ".2222...", ".1211...",
      ".2121..."},
     1,
     COMPUTER},
    {"human four from column 0 before computer four from column 1",
     {"........", "........", "........", "........", "12......", "12......", "12......",
      "12......"},
     1,
     HUMAN},
    {"computer four from column 0 before human four from column 1",
     {"........", "........", "........", "........", "21......", "21......", "21......",
      "21......"},
     1,
     COMPUTER},
    {"lower start in the same column first: computer row 7 before human rows 3 to 6",
     {"........", "........", "........", "1.......", "1.......", "1.......", "1.......",
      "2222...."},
     1,
     COMPUTER},
    {"lower start in the same column first: human row 7 before computer rows 3 to 6",
     {"........", "........", "........", "2.......", "2.......", "2.......", "2.......",
      "1111...."},
     1,
     HUMAN},
};

TEST(FindFour, FindsTheFirstFourInScanOrder) {
  for (const FourCase& c : FOUR_CASES) {
    set_position(c.rows);
    // A leftover value that no case expects, so a search that forgets to write the winner fails
    // even on boards without a four.
    game_state.winner = 99;
    EXPECT_EQ(find_four(), c.found) << c.name;
    EXPECT_EQ(game_state.winner, c.winner) << c.name;
  }
}

TEST(FindFour, WinnerGoesBackToEmptyWhenTheFourIsRemoved) {
  set_position({"........", "........", "........", "........", "........", "........", "........",
                "2221...."});
  place_piece(COMPUTER, 3, 6);
  place_piece(COMPUTER, 3, 7);  // 2222 along row 7
  ASSERT_EQ(find_four(), 1);
  ASSERT_EQ(game_state.winner, COMPUTER);
  // Puts back the starting position. The winner still holds COMPUTER here, so the second search
  // must overwrite it.
  place_piece(HUMAN, 3, 7);
  place_piece(EMPTY, 3, 6);
  EXPECT_EQ(find_four(), 0);
  EXPECT_EQ(game_state.winner, EMPTY);
}

TEST(FindFour, LeavesTheBoardAsItWas) {
  // Entry 7 is the down-left diagonal from row 0 column 3.
  set_position(FOUR_CASES[7].rows);
  const Board before = board;
  find_four();
  EXPECT_TRUE(boards_equal(board, before));
}

// Reference: every four on the board, each named by its start cell (leftmost for a
// horizontal one, topmost for the others); the first is the lowest column, then the highest
// row, then horizontal, vertical, down-left, down-right.
int16_t first_four_owner(const char (&text)[ROWS][COLUMNS]) {
  // Four directions are enough because the opposite ones would meet the same fours from their
  // other end. A down-left four counts for its topmost cell, which is its rightmost column: the
  // one from row 0 column 3 to row 3 column 0 belongs to column 3.
  const int directions[4][2] = {{0, 1}, {1, 0}, {1, -1}, {1, 1}};  // row step, column step
  for (int column = 0; column < COLUMNS; ++column) {
    for (int row = ROWS - 1; row >= 0; --row) {
      for (const auto& d : directions) {
        const char c = text[row][column];
        // Without this skip four blanks in line would pass as a four.
        if (c == ' ') continue;
        bool four = true;
        for (int k = 1; k < 4 && four; ++k) {
          const int r = row + k * d[0], col = column + k * d[1];
          // The range checks come before the read, since a line can leave the board: down-left
          // from column 2 reaches column -1 at k = 3.
          four = r >= 0 && r < ROWS && col >= 0 && col < COLUMNS && text[r][col] == c;
        }
        if (four) return static_cast<int16_t>(c - '0');
      }
    }
  }
  return EMPTY;
}

TEST(FindFour, AgreesWithEveryFourOnRandomPositions) {
  // The fixed seed repeats the same positions on every run, so a reported trial number can be
  // reproduced.
  std::mt19937 generator(20240);
  int with_four = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    reset_board();
    // 8 to 48 drops.
    const int pieces = static_cast<int>(generator() % 41) + 8;
    for (int i = 0; i < pieces; ++i) {
      const int16_t column = static_cast<int16_t>(generator() % COLUMNS);
      const int16_t row = column_top(column);
      // A negative row means the column is full and the drop is skipped, so a board may hold fewer
      // pieces than drawn. Sides are random and dropping goes on after a four, which yields boards
      // with several fours.
      if (row >= 0) place_piece(static_cast<int16_t>(generator() % 2 + 1), column, row);
    }
    const int16_t expected = first_four_owner(board.row_text);
    ASSERT_EQ(find_four(), expected == EMPTY ? 0 : 1) << "trial " << trial;
    ASSERT_EQ(game_state.winner, expected) << "trial " << trial;
    with_four += expected != EMPTY;
  }
  EXPECT_GT(with_four, 300);  // the sample holds both kinds of position
  EXPECT_LT(with_four, 2700);
}

}  // namespace
