// Four in a row: whether the board holds four pieces of one owner in a line, and whose.
#pragma once

#include <cstdint>

// A line of four: the cell it starts from and the step to each next cell.
struct Four {
  int16_t column, row;
  int16_t dc, dr;
};

// Whether a four of the cell's piece starts at the cell: a horizontal four from its leftmost
// cell, any other from its topmost. Directions are tried right, down, down-left, down-right;
// the first that holds is stored in four. An empty cell starts none.
bool four_starting_at(int16_t column, int16_t row, Four* four);

// Scans row_text column by column from the bottom up; returns 1 at the first four found and
// sets game_state.winner to its owner, or returns 0 and sets winner to EMPTY.
int16_t find_four();
