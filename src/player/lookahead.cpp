// Look-ahead scoring: play the candidate move, then every reply down to the depth, and weigh
// every four found after every trial move into the candidate's score. A line of play does not
// stop at a win: each later trial move in it finds a four again and counts once more.
#include "player/lookahead.h"

#include "board/board.h"
#include "board/four.h"
#include "core/game_state.h"
#include "player/search_view.h"

uint64_t lookahead_trials = 0;

namespace {

// The four after this trial move counts 4 x (mode - depth + 1): later moves weigh more.
void score_four(int16_t candidate, int16_t depth) {
  if (!find_four()) return;
  const int32_t weight = 4 * (game_state.lookahead_mode - depth + 1);
  if (game_state.winner == COMPUTER) game_state.column_score[candidate] += weight;
  if (game_state.winner == HUMAN) game_state.column_score[candidate] -= weight;
}

}  // namespace

void look_ahead(int16_t side, int16_t candidate, int16_t column, int16_t depth) {
  ++lookahead_trials;
  const int16_t other = side == HUMAN ? COMPUTER : HUMAN;
  const int16_t row = column_top(column);
  place_piece(side, column, row);
  if (game_state.debug_trace) search_view->trial_cell(column, row);
  score_four(candidate, depth);
  if (depth > 1) {
    for (int16_t c = 0; c < COLUMNS; ++c) {
      if (board.cells[c][0].owner == EMPTY)
        look_ahead(other, candidate, c, static_cast<int16_t>(depth - 1));
    }
  }
  place_piece(EMPTY, column, row);
  if (game_state.debug_trace) search_view->trial_cell(column, row);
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
