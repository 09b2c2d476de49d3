// The upright 8 x 8 board: who owns each cell, where each cell's centre is on the screen, and
// the character mirror of the owners that the rules scan.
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

struct Board {
  Cell cells[COLUMNS][ROWS];     // column first, then row (row 0 is the top)
  char row_text[ROWS][COLUMNS];  // row first, then column: ' ', '1' or '2'
};

extern Board board;

// Empties every cell and sets every centre: x = 50 * column + 40, y = 33 * row + 37.
void reset_board();
// Records owner (EMPTY to clear) in the cell and in the character mirror, the two always
// together.
void place_piece(int16_t owner, int16_t column, int16_t row);
// Landing row of a piece dropped into the column, or -1 when the column is full.
int16_t column_top(int16_t column);
// 1 when every column is full, else 0.
int16_t board_full();
