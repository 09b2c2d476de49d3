// Four in a row: whether the board holds four pieces of one owner in a line, and whose.
//
// Fours are found on cell masks (board.h). A four is named by its start cell: a horizontal
// four by its leftmost cell, any other by its topmost. For one owner's pieces, the start cells
// of its fours in one direction are the pieces whose next three cells in that direction are
// pieces too, which a few shifts of the mask give for all cells at once. Since the bit order is
// the scan order (columns from the left, each from the bottom up), the first four the scan
// meets is the one whose start cell is the lowest bit of both owners' start cells.
#pragma once

#include <cstdint>

#include "board/board.h"

// A line of four: the cell it starts from and the step to each next cell.
struct Four {
  int16_t column, row;
  int16_t dc, dr;
};

namespace four_detail {

// Rows 0 to 4: cells with three rows below them, where the downward fours can start.
constexpr Cells ROOM_BELOW = 0xF8F8F8F8F8F8F8F8ull;

// A direction is the step from one cell of a four to the next in bit numbers: right is the
// next column (+8), down the row below (-1), down-left -9 and down-right +7. Cells stepped to
// beyond the first or last column shift out of the mask; ROOM keeps a downward four from
// wrapping into the neighbouring column.

// The cells whose cell STEP on is in x.
template <int STEP>
constexpr Cells ahead(Cells x) {
  if constexpr (STEP > 0) {
    return x >> STEP;
  } else {
    return x << -STEP;
  }
}
// The cells of x, each moved STEP on.
template <int STEP>
constexpr Cells behind(Cells x) {
  if constexpr (STEP > 0) {
    return x << STEP;
  } else {
    return x >> -STEP;
  }
}

// The cells from which four of held's cells run STEP by STEP.
template <int STEP, Cells ROOM>
constexpr Cells starts_toward(Cells held) {
  const Cells pairs = held & ahead<STEP>(held);  // held here and one step on
  return pairs & ahead<2 * STEP>(pairs) & ROOM;  // and two and three steps on
}

// The cells of landing that complete a four of held in this direction, starting in from:
// three of its cells are held and the fourth, at J steps from the start, is the landing cell.
template <int STEP, Cells ROOM, int J>
constexpr Cells completed_at(Cells held, Cells landing, Cells from) {
  const auto cells = [&](int i) { return i == J ? landing : held; };  // where the i-th cell lies
  const Cells starts = from & ROOM & cells(0) & ahead<STEP>(cells(1)) & ahead<2 * STEP>(cells(2)) &
                       ahead<3 * STEP>(cells(3));
  return behind<J * STEP>(starts);
}

template <int STEP, Cells ROOM>
constexpr Cells completed_toward(Cells held, Cells landing, Cells from) {
  return completed_at<STEP, ROOM, 0>(held, landing, from) |
         completed_at<STEP, ROOM, 1>(held, landing, from) |
         completed_at<STEP, ROOM, 2>(held, landing, from) |
         completed_at<STEP, ROOM, 3>(held, landing, from);
}

}  // namespace four_detail

// The start cells of held's fours, one mask per direction, in the order the rules try them.
constexpr Cells fours_right(Cells held) {
  return four_detail::starts_toward<8, ~Cells{0}>(held);
}
constexpr Cells fours_down(Cells held) {
  return four_detail::starts_toward<-1, four_detail::ROOM_BELOW>(held);
}
constexpr Cells fours_down_left(Cells held) {
  return four_detail::starts_toward<-9, four_detail::ROOM_BELOW>(held);
}
constexpr Cells fours_down_right(Cells held) {
  return four_detail::starts_toward<7, four_detail::ROOM_BELOW>(held);
}

// The start cells of all of held's fours.
constexpr Cells four_starts(Cells held) {
  return fours_right(held) | fours_down(held) | fours_down_left(held) | fours_down_right(held);
}

// The owner of the four met first, from each owner's start cells; EMPTY when there is none.
constexpr int16_t first_four_owner(Cells human_starts, Cells computer_starts) {
  const Cells starts = human_starts | computer_starts;
  if (starts == 0) return EMPTY;
  return (starts & (0 - starts) & human_starts) != 0 ? HUMAN : COMPUTER;
}

// The landing cells on which one more piece of held makes a new four starting in from. A
// piece dropped on top of a column is the topmost of any upright four through it, so that
// four starts at the piece itself.
constexpr Cells cells_completing_four(Cells held, Cells landing, Cells from) {
  using namespace four_detail;
  const Cells upright = landing & ahead<-1>(held) & ahead<-2>(held) & ahead<-3>(held);
  return (upright & from & ROOM_BELOW) | completed_toward<8, ~Cells{0}>(held, landing, from) |
         completed_toward<-9, ROOM_BELOW>(held, landing, from) |
         completed_toward<7, ROOM_BELOW>(held, landing, from);
}

// Whether a four of the cell's piece starts at the cell. Directions are tried right, down,
// down-left, down-right; the first that holds is stored in four. An empty cell starts none.
bool four_starting_at(int16_t column, int16_t row, Four* four);

// Whether the board holds a four: 1 when it does, with game_state.winner set to the owner of
// the first met by the scan of each column from the bottom up to its first empty cell, or 0
// with winner set to EMPTY.
int16_t find_four();
