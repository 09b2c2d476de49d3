// Four in a row, found on the character mirror. Every four is met from one end cell: a
// horizontal four from its leftmost cell, any other from its topmost cell. Each column is
// scanned from the bottom up and stops at its first empty cell, since nothing lies above it.
#include "board/four.h"

#include "board/board.h"
#include "shell/game_state.h"

namespace {

// True when the three cells (row + k*dr, column + k*dc), k = 1..3, all hold c.
bool line_of(char c, int row, int column, int dr, int dc) {
  const auto& text = board.row_text;
  return text[row + dr][column + dc] == c && text[row + 2 * dr][column + 2 * dc] == c &&
         text[row + 3 * dr][column + 3 * dc] == c;
}

// Whether a four starts at (row, column), tried horizontal, vertical, down-left, down-right.
bool four_from(char c, int row, int column) {
  if (column <= 4 && line_of(c, row, column, 0, 1)) return true;
  if (row >= 5) return false;  // no room below for the other three directions
  if (line_of(c, row, column, 1, 0)) return true;
  if (column >= 3 && line_of(c, row, column, 1, -1)) return true;
  return column <= 4 && line_of(c, row, column, 1, 1);
}

}  // namespace

int16_t find_four() {
  for (int column = 0; column < COLUMNS; ++column) {
    for (int row = ROWS - 1; row >= 0; --row) {
      const char c = board.row_text[row][column];
      if (c == ' ') break;
      if (four_from(c, row, column)) {
        game_state.winner = board.cells[column][row].owner;
        return 1;
      }
    }
  }
  game_state.winner = EMPTY;
  return 0;
}
