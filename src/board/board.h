// The upright 8 x 8 board: who owns each cell, where each cell's centre is on the screen, the
// character mirror of the owners, and one bit mask of pieces per owner that the rules scan.
#pragma once

#include <cstdint>

constexpr int16_t EMPTY = 0;
constexpr int16_t HUMAN = 1;
constexpr int16_t COMPUTER = 2;

constexpr int COLUMNS = 8;
constexpr int ROWS = 8;

struct Cell {
  int16_t owner;
  int16_t x;  // screen x of the cell's centre
  int16_t y;  // screen y of the cell's centre
};

// A set of cells as 64 bits, 8 a column: bit 8 * column + (7 - row), so each column's bits
// run from its bottom row up, and the bit order is the order in which the rules scan the
// board (columns from the left, each from the bottom up).
using Cells = uint64_t;

constexpr Cells cell_bit(int column, int row) {
  return Cells{1} << (8 * column + ROWS - 1 - row);
}
constexpr int column_of_bit(int bit) {
  return bit / 8;
}
constexpr int row_of_bit(int bit) {
  return ROWS - 1 - bit % 8;
}

constexpr Cells TOP_ROW_CELLS = 0x8080808080808080ull;  // row 0 of every column

// The cell a piece dropped into each open column would land on, given the occupied cells (one
// unbroken run from the bottom in every column); a full column gives none.
constexpr Cells landing_cells(Cells occupied) {
  const Cells open_bottoms = (~occupied & TOP_ROW_CELLS) >> 7;  // row 7 of each open column
  return (occupied + open_bottoms) & ~occupied;  // the bit above each run, no carry between
}

struct Board {
  Cell cells[COLUMNS][ROWS];     // column first, then row (row 0 is the top)
  char row_text[ROWS][COLUMNS];  // row first, then column: ' ', '1' or '2'
  Cells pieces[3];               // by owner, the cells it holds; pieces[EMPTY] stays 0
};

extern Board board;

// Empties every cell and sets every centre: x = 50 * column + 40, y = 33 * row + 37.
void reset_board();
// Records owner (EMPTY to clear) in the cell, in the character mirror and in the owners' cell
// masks, always together.
void place_piece(int16_t owner, int16_t column, int16_t row);
// Landing row of a piece dropped into the column, or -1 when the column is full.
int16_t column_top(int16_t column);
// 1 when every column is full, else 0.
int16_t board_full();
