// Look-ahead scoring: play the candidate move, then every reply down to the depth, and weigh
// every four found after every trial move into the candidate's score. A line of play does not
// stop at a win: each later trial move in it finds a four again and counts once more.
//
// The lines are played on cell masks (board.h), judged as find_four judges the board: the
// first four is the one with the lowest start cell of either side. A trial move only adds a
// piece, so only its own side's start cells can change; the other side's are passed down as
// they are. Unless the trial pieces are watched, the last trial move of every line is judged
// for all columns at once: a reply comes first in the scan only with a new four that starts
// before every four already standing, and otherwise the standing first four counts again.
// While the trace is on and the view watches the trial pieces, every one is placed on the
// board and shown to the view, the last ply included.
#include "player/lookahead.h"

#include <bit>
#include <initializer_list>

#include "board/board.h"
#include "board/four.h"
#include "core/game_state.h"
#include "player/search_view.h"

uint64_t lookahead_trials = 0;

namespace {

// One line of play: by owner, its pieces and the start cells of its fours ([EMPTY] unused).
struct Line {
  Cells pieces[3];
  Cells starts[3];
};

// What a scoring adds up over its trial moves.
struct Tally {
  int16_t mode;   // lookahead_mode, which sets the weights
  bool shown;     // the view watches the trial pieces: every one is placed and shown
  int32_t score;  // the weighted fours, added to the candidate's score at the end
  uint64_t trials;
  int16_t winner;  // the first four's owner after the latest trial move, as find_four sets it
};

int16_t other_side(int16_t side) {
  return side == HUMAN ? COMPUTER : HUMAN;
}

// Counts trial moves made with depth moves left, after each of which owner's four comes
// first: 4 x (mode - depth + 1) each, added for the computer, subtracted for the player.
void count_fours(Tally& tally, int16_t owner, int16_t depth, int moves) {
  const int32_t weight = 4 * (tally.mode - depth + 1);
  if (owner == COMPUTER) tally.score += weight * moves;
  if (owner == HUMAN) tally.score -= weight * moves;
}

// Places owner on the board's cell (EMPTY takes the trial piece away) and shows the cell.
void show_trial(int16_t owner, Cells cell) {
  const int bit = std::countr_zero(cell);
  const auto column = static_cast<int16_t>(column_of_bit(bit));
  const auto row = static_cast<int16_t>(row_of_bit(bit));
  place_piece(owner, column, row);
  search_view->trial_cell(column, row);
}

Cells occupied(const Line& line) {
  return line.pieces[HUMAN] | line.pieces[COMPUTER];
}

// How many cells there are, at most one in each column. (A plain popcount is a library call
// on processors without the instruction.)
int count_columns(Cells cells) {
  constexpr Cells BOTTOM_ROW = 0x0101010101010101ull;
  Cells any = cells | cells >> 4;  // each column's bits gathered in its lowest bit
  any |= any >> 2;
  any |= any >> 1;
  return static_cast<int>(((any & BOTTOM_ROW) * BOTTOM_ROW) >> 56);
}

// The cell above each of the cells, none above row 0.
Cells cells_above(Cells cells) {
  return (cells & ~TOP_ROW_CELLS) << 1;
}

// A trial move without its replies: side's piece on the cell, with depth moves left in the
// line, this one included; judged and counted.
void play(Line& line, int16_t side, Cells cell, int16_t depth, Tally& tally) {
  line.pieces[side] |= cell;
  line.starts[side] = four_starts(line.pieces[side]);
  ++tally.trials;
  tally.winner = first_four_owner(line.starts[HUMAN], line.starts[COMPUTER]);
  count_fours(tally, tally.winner, depth, 1);
}

// The last trial move of the line, side's reply on each landing cell, all judged at once.
// completing: the cells on which one more of side's pieces makes a new four (at least those
// of landing). A reply with such a four comes first when its four starts before every four
// already standing; every other reply leaves the standing first four first.
void last_replies(const Line& line, int16_t side, Cells landing, Cells completing, Tally& tally) {
  if (landing == 0) return;
  const Cells starts = line.starts[HUMAN] | line.starts[COMPUTER];
  Cells new_first = completing & landing;
  if (new_first != 0 && starts != 0) {
    const Cells before_first = (starts & (0 - starts)) - 1;
    new_first = cells_completing_four(line.pieces[side], new_first, before_first);
  }
  const int16_t standing = first_four_owner(line.starts[HUMAN], line.starts[COMPUTER]);
  const int replies = count_columns(landing);
  const int firsts = count_columns(new_first);
  count_fours(tally, side, 1, firsts);
  count_fours(tally, standing, 1, replies - firsts);
  tally.trials += static_cast<uint64_t>(replies);
  const Cells last = Cells{1} << (63 - std::countl_zero(landing));  // the rightmost column's
  tally.winner = (last & new_first) != 0 ? side : standing;
}

// The next-to-last trial moves, side's on each landing cell, each followed by the other
// side's last replies. The other side's pieces are the same in all these lines, so the cells
// where one more of its pieces makes a four are found once, among the landing cells and the
// cells above them.
void next_to_last_replies(const Line& line, int16_t side, Cells landing, Tally& tally) {
  const int16_t other = other_side(side);
  const Cells completing =
      cells_completing_four(line.pieces[other], landing | cells_above(landing), ~Cells{0});
  for (Cells open = landing; open != 0; open &= open - 1) {
    Line next = line;
    play(next, side, open & (0 - open), 2, tally);
    last_replies(next, other, landing_cells(occupied(next)), completing, tally);
  }
}

void trial(Line line, int16_t side, Cells cell, int16_t depth, Tally& tally);

// Side's reply in every open column, from the left, with depth moves left. Unless the trial
// pieces are shown, the last two plies are judged without a call for each reply.
void replies(const Line& line, int16_t side, int16_t depth, Tally& tally) {
  const Cells landing = landing_cells(occupied(line));
  if (!tally.shown && depth == 1) {
    const Cells completing = cells_completing_four(line.pieces[side], landing, ~Cells{0});
    return last_replies(line, side, landing, completing, tally);
  }
  if (!tally.shown && depth == 2) return next_to_last_replies(line, side, landing, tally);
  for (Cells open = landing; open != 0; open &= open - 1) {
    trial(line, side, open & (0 - open), depth, tally);
  }
}

// A trial move and all the lines that follow it, shown on the board while the trace is on.
void trial(Line line, int16_t side, Cells cell, int16_t depth, Tally& tally) {
  play(line, side, cell, depth, tally);
  if (tally.shown) show_trial(side, cell);
  if (depth > 1) replies(line, other_side(side), static_cast<int16_t>(depth - 1), tally);
  if (tally.shown) show_trial(EMPTY, cell);
}

}  // namespace

void look_ahead(int16_t side, int16_t candidate, int16_t column, int16_t depth) {
  Line line{};
  for (const int16_t owner : {HUMAN, COMPUTER}) {
    line.pieces[owner] = board.pieces[owner];
    line.starts[owner] = four_starts(board.pieces[owner]);
  }
  Tally tally{game_state.lookahead_mode, trial_cells_watched(), 0, 0, EMPTY};
  const Cells column_cells = Cells{0xFF} << (8 * column);
  const Cells cell = landing_cells(occupied(line)) & column_cells;
  trial(line, side, cell, depth, tally);
  game_state.column_score[candidate] += tally.score;
  lookahead_trials += tally.trials;
  game_state.winner = tally.winner;
}
int16_t count_neighbours(int16_t owner, int16_t column, int16_t row) {
  const auto holds = [owner](int c, int r) { return board.cells[c][r].owner == owner ? 1 : 0; };
  int16_t count = 0;
  if (column > 0) {
    if (row > 0) count += holds(column - 1, row - 1);
    count += holds(column - 1, row);
    if (row < 7) count += holds(column - 1, row + 1);
  }
  if (column < 7) {
    if (row > 0) count += holds(column + 1, row - 1);
    count += holds(column + 1, row);
    if (row < 7) count += holds(column + 1, row + 1);
  }
  if (row < 7) count += holds(column, row + 1);  // the cell below; the one above never counts
  return count;
}
