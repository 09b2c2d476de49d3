// The board: reset, placing a piece (in the cells, the character mirror and the owners' cell
// masks at once), landing rows and the full-board test, all plain array accesses.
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
  for (Cells& held : board.pieces) held = 0;
}

void place_piece(int16_t owner, int16_t column, int16_t row) {
  board.cells[column][row].owner = owner;
  board.row_text[row][column] = owner == EMPTY ? ' ' : static_cast<char>('0' + owner);
  const Cells bit = cell_bit(column, row);
  board.pieces[HUMAN] &= ~bit;
  board.pieces[COMPUTER] &= ~bit;
  if (owner != EMPTY) board.pieces[owner] |= bit;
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
