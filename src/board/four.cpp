// Four in a row on the owners' cell masks: the rings at the end of a game ask cell by cell,
// the rules ask for the first four in scan order.
#include "board/four.h"

#include "core/game_state.h"

namespace {

// The cells of each column from the bottom up to its first empty cell: where the scan of a
// column looks. With every column one unbroken run from the bottom, these are all the
// occupied cells.
Cells scanned_cells(Cells occupied) {
  constexpr Cells LOW_SEVEN = 0x7F7F7F7F7F7F7F7Full;
  constexpr Cells BOTTOM_ROW = 0x0101010101010101ull;
  // Each column's 8 bits plus one, without a carry into the next column.
  const Cells plus_one = ((occupied & LOW_SEVEN) + BOTTOM_ROW) ^ (occupied & ~LOW_SEVEN);
  // x ^ (x + 1) is the run of ones at the bottom of x and the empty cell above it.
  return occupied & (occupied ^ plus_one);
}

int16_t owner_of(Cells bit) {
  if (board.pieces[HUMAN] & bit) return HUMAN;
  if (board.pieces[COMPUTER] & bit) return COMPUTER;
  return EMPTY;
}

}  // namespace

bool four_starting_at(int16_t column, int16_t row, Four* four) {
  const Cells bit = cell_bit(column, row);
  const int16_t owner = owner_of(bit);
  if (owner == EMPTY) return false;
  const Cells held = board.pieces[owner];
  const struct {
    Cells starts;
    int16_t dc, dr;
  } directions[] = {{fours_right(held), 1, 0},
                    {fours_down(held), 0, 1},
                    {fours_down_left(held), -1, 1},
                    {fours_down_right(held), 1, 1}};
  for (const auto& direction : directions) {
    if ((direction.starts & bit) == 0) continue;
    *four = Four{column, row, direction.dc, direction.dr};
    return true;
  }
  return false;
}

int16_t find_four() {
  const Cells scanned = scanned_cells(board.pieces[HUMAN] | board.pieces[COMPUTER]);
  game_state.winner = first_four_owner(four_starts(board.pieces[HUMAN]) & scanned,
                                       four_starts(board.pieces[COMPUTER]) & scanned);
  return game_state.winner == EMPTY ? 0 : 1;
}
