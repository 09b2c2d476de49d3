/*
 * Checks three things the board answers for: its state after a reset, the row the next piece in a
 * column takes, and when it counts as full. Rows run from 0 at the top to 7 at the bottom, so a
 * stack grows towards row 0. Each test first sets up the shared global board itself, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "board/board.h"
#include "board_setup.h"

namespace {

TEST(Board, ResetEmptiesEveryCellAndSetsTheCentres) {
  set_position(FULL_NO_FOUR);
  reset_board();
  for (int column = 0; column < COLUMNS; ++column) {
    EXPECT_EQ(column_top(static_cast<int16_t>(column)), 7);
    for (int row = 0; row < ROWS; ++row) {
      const Cell& cell = board.cells[column][row];
      EXPECT_EQ(cell.owner, EMPTY);
      EXPECT_EQ(board.row_text[row][column], ' ');
      EXPECT_EQ(cell.x, 50 * column + 40);
      EXPECT_EQ(cell.y, 33 * row + 37);
    }
  }
  EXPECT_EQ(board.cells[7][0].x, 390);
  EXPECT_EQ(board.cells[0][7].y, 268);
  EXPECT_EQ(board_full(), 0);
}

TEST(Board, ColumnTopFollowsTheStackDownToMinusOne) {
  reset_board();
  for (int pieces = 0; pieces < ROWS; ++pieces) {
    const int16_t row = column_top(2);
    ASSERT_EQ(row, 7 - pieces);
    place_piece(pieces % 2 ? HUMAN : COMPUTER, 2, row);
    EXPECT_EQ(column_top(1), 7);  // neighbours are untouched
    EXPECT_EQ(column_top(3), 7);
  }
  EXPECT_EQ(column_top(2), -1);
  EXPECT_EQ(board.cells[2][7].y, 268);
}

TEST(Board, FullOnlyWithTheSixtyFourthPiece) {
  for (int last = 0; last < COLUMNS; ++last) {
    set_position(FULL_NO_FOUR);
    // EMPTY in row 0 takes the column's top piece off again, leaving 63.
    place_piece(EMPTY, last, 0);
    EXPECT_EQ(board_full(), 0) << "column " << last << " still open";
    place_piece(HUMAN, last, 0);
    EXPECT_EQ(board_full(), 1);
  }
}

}  // namespace
