// Four in a row, found on the character mirror. Every four is met from one end cell: a
// horizontal four from its leftmost cell, any other from its topmost cell. Each column is
// scanned from the bottom up and stops at its first empty cell, since nothing lies above it.
#include "board/four.h"

#include "board/board.h"
#include "core/game_state.h"

namespace {

struct Step {
  int dc, dr;
};
// In the order they are tried: right, down, down-left, down-right.
constexpr Step DIRECTIONS[] = {{1, 0}, {0, 1}, {-1, 1}, {1, 1}};

bool on_board(int column, int row) {
  return column >= 0 && column < COLUMNS && row >= 0 && row < ROWS;
}

// True when the three cells (column + k*dc, row + k*dr), k = 1..3, are on the board and
// hold c.
bool line_of(char c, int column, int row, Step step) {
  if (!on_board(column + 3 * step.dc, row + 3 * step.dr)) return false;
  const auto& text = board.row_text;
  for (int k = 1; k <= 3; ++k) {
    if (text[row + k * step.dr][column + k * step.dc] != c) return false;
  }
  return true;
}

}  // namespace

bool four_starting_at(int16_t column, int16_t row, Four* four) {
  const char c = board.row_text[row][column];
  if (c == ' ') return false;
  for (const Step step : DIRECTIONS) {
    if (!line_of(c, column, row, step)) continue;
    *four = Four{column, row, static_cast<int16_t>(step.dc), static_cast<int16_t>(step.dr)};
    return true;
  }
  return false;
}

int16_t find_four() {
  for (int column = 0; column < COLUMNS; ++column) {
    for (int row = ROWS - 1; row >= 0; --row) {
      if (board.row_text[row][column] == ' ') break;
      Four four{};
      if (four_starting_at(static_cast<int16_t>(column), static_cast<int16_t>(row), &four)) {
        game_state.winner = board.cells[column][row].owner;
        return 1;
      }
    }
  }
  game_state.winner = EMPTY;
  return 0;
}
