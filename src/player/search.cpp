// The column search: the candidates are narrowed pass by pass to those sharing the best score,
// and the survivors are scored again two moves deeper, until one is left or the mode's depth
// is used up; then a neighbour bonus, or chance, picks among the equal ones.
#include "player/search.h"

#include "board/board.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search_view.h"

namespace {

constexpr int32_t OPEN_SCORE = 512;
constexpr int32_t FULL_SCORE = -100;
constexpr int16_t DEPTH_STEP = 2;

struct Candidates {
  int16_t column[COLUMNS];
  int16_t count;
};

bool is_open(int16_t column) {
  return board.cells[column][0].owner == EMPTY;
}

void start_search(Candidates& list) {
  for (int16_t column = 0; column < COLUMNS; ++column) {
    game_state.column_score[column] = is_open(column) ? OPEN_SCORE : FULL_SCORE;
    list.column[column] = column;
  }
  list.count = COLUMNS;
}

// Keeps only the candidates with the best score, in their order; returns that score.
int32_t keep_best(Candidates& list) {
  const int32_t* score = game_state.column_score;
  int32_t best = score[list.column[0]];
  for (int16_t i = 1; i < list.count; ++i) {
    if (score[list.column[i]] > best) best = score[list.column[i]];
  }
  int16_t kept = 0;
  for (int16_t i = 0; i < list.count; ++i) {
    if (score[list.column[i]] == best) list.column[kept++] = list.column[i];
  }
  list.count = kept;
  return best;
}

// The neighbour bonus decides; when it does not single one out, any candidate may be taken.
void final_pick(int16_t side, Candidates& list, int32_t best) {
  for (int16_t i = 0; i < list.count; ++i) {
    const int16_t column = list.column[i];
    game_state.column_score[column] += count_neighbours(side, column, column_top(column));
  }
  int32_t mark = best;
  int16_t ties = 0;
  int16_t pick = list.column[0];
  for (int16_t i = 0; i < list.count; ++i) {
    const int32_t score = game_state.column_score[list.column[i]];
    if (score > mark) {
      mark = score;
      ties = 1;
      pick = list.column[i];
    } else if (score == mark) {
      ++ties;
    }
  }
  if (ties != 1) pick = list.column[random_upto(list.count) - 1];
  list.column[0] = pick;
  list.count = 1;
}

void rescore(int16_t side, const Candidates& list, int16_t depth) {
  for (int16_t i = 0; i < list.count; ++i) {
    const int16_t column = list.column[i];
    game_state.column_score[column] = OPEN_SCORE;
    search_view->thinking(column, depth, true);
    if (is_open(column)) look_ahead(side, column, column, depth);
    search_view->thinking(column, depth, false);
    if (game_state.debug_trace) search_view->score(column, game_state.column_score[column], depth);
  }
}

}  // namespace

int16_t choose_column(int16_t side) {
  Candidates list;
  start_search(list);
  int16_t depth = 0;
  for (;;) {
    depth += DEPTH_STEP;
    const int32_t best = keep_best(list);
    if (game_state.debug_trace) search_view->pass(depth, list.count, best, list.column);
    // SLOW limit: four or more equal candidates are not worth a depth-6 scoring each.
    if (list.count > 3 && game_state.lookahead_mode == SLOW_MODE && depth == 6) depth = 8;
    if (depth > game_state.lookahead_mode && list.count > 1) final_pick(side, list, best);
    if (list.count == 1) return list.column[0];
    rescore(side, list, depth);
  }
}
