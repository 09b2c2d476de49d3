// The board: reset, landing rows and the full-board test, all plain array accesses because
// the look-ahead runs them tens of thousands of times for one move.
#include "board/board.h"

Board board;

void reset_board() {
  for (int16_t column = 0; column < COLUMNS; ++column) {
    for (int16_t row = 0; row < ROWS; ++row) {
      Cell& cell = board.cells[column][row];
      cell.owner = EMPTY;
      cell.x = static_cast<int16_t>(50 * column + 40);
      cell.y = static_cast<int16_t>(33 * row + 37);
      board.row_text[row][column] = ' ';
    }
  }
}

void place_piece(int16_t owner, int16_t column, int16_t row) {
  board.cells[column][row].owner = owner;
  board.row_text[row][column] = owner == EMPTY ? ' ' : static_cast<char>('0' + owner);
}

int16_t column_top(int16_t column) {
  int16_t row = ROWS - 1;
  while (row >= 0 && board.cells[column][row].owner != EMPTY) --row;
  return row;
}

int16_t board_full() {
  for (int16_t column = 0; column < COLUMNS; ++column) {
    if (board.cells[column][0].owner == EMPTY) return 0;
  }
  return 1;
}
