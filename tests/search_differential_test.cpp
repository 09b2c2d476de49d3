// The game's search against a plain reference written here from the rules, cell by cell: the
// four-in-a-row scan, the look-ahead scoring and the column search, on random positions that
// real play reaches, in both modes, with the trace off and on.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "board/board.h"
#include "board/four.h"
#include "board_setup.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_view.h"

namespace {

// ---- the reference ----

using Grid = int16_t[COLUMNS][ROWS];  // owner by column, then row (row 0 the top)

bool on_grid(int column, int row) {
  return column >= 0 && column < COLUMNS && row >= 0 && row < ROWS;
}

// The owner of the first four: columns from the left, each from the bottom up to its first
// empty cell, at each cell right, down, down-left, down-right.
int16_t reference_four(const Grid& grid) {
  const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 1}, {1, 1}};  // column step, row step
  for (int column = 0; column < COLUMNS; ++column) {
    for (int row = ROWS - 1; row >= 0 && grid[column][row] != EMPTY; --row) {
      const int16_t owner = grid[column][row];
      for (const auto& step : steps) {
        if (!on_grid(column + 3 * step[0], row + 3 * step[1])) continue;
        int same = 1;
        while (same < 4 && grid[column + same * step[0]][row + same * step[1]] == owner) ++same;
        if (same == 4) return owner;
      }
    }
  }
  return EMPTY;
}

int landing_row(const Grid& grid, int column) {
  int row = ROWS - 1;
  while (row >= 0 && grid[column][row] != EMPTY) --row;
  return row;
}

struct Scoring {
  int32_t score = 0;
  uint64_t trials = 0;
  int16_t winner = EMPTY;  // after the latest trial move
};

void reference_look_ahead(Grid& grid, int16_t mode, int16_t side, int column, int depth,
                          Scoring& s) {
  const int row = landing_row(grid, column);
  grid[column][row] = side;
  ++s.trials;
  s.winner = reference_four(grid);
  const int32_t weight = 4 * (mode - depth + 1);
  if (s.winner == COMPUTER) s.score += weight;
  if (s.winner == HUMAN) s.score -= weight;
  if (depth > 1) {
    for (int c = 0; c < COLUMNS; ++c) {
      if (grid[c][0] == EMPTY) {
        reference_look_ahead(grid, mode, side == HUMAN ? COMPUTER : HUMAN, c, depth - 1, s);
      }
    }
  }
  grid[column][row] = EMPTY;
}

int reference_neighbours(const Grid& grid, int16_t owner, int column, int row) {
  const int around[7][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}};
  int count = 0;
  for (const auto& d : around) {
    const int c = column + d[0], r = row + d[1];
    count += on_grid(c, r) && grid[c][r] == owner;
  }
  return count;
}

struct Choice {
  int16_t column;
  uint64_t trials;
  int32_t scores[COLUMNS];
};

// The column search for the computer, pass by pass.
Choice reference_choose(Grid& grid, int16_t mode, uint16_t seed) {
  seed_random(seed);
  Choice choice{};
  int candidates[COLUMNS], count = 0;
  for (int c = 0; c < COLUMNS; ++c) {
    choice.scores[c] = grid[c][0] == EMPTY ? 512 : -100;
    candidates[count++] = c;
  }
  for (int depth = 2;; depth += 2) {
    int32_t best = choice.scores[candidates[0]];
    for (int i = 0; i < count; ++i) best = std::max(best, choice.scores[candidates[i]]);
    int kept = 0;
    for (int i = 0; i < count; ++i) {
      if (choice.scores[candidates[i]] == best) candidates[kept++] = candidates[i];
    }
    count = kept;
    if (count > 3 && mode == SLOW_MODE && depth == 6) depth = 8;
    if (depth > mode && count > 1) {
      int32_t mark = best;
      int ties = 0, pick = candidates[0];
      for (int i = 0; i < count; ++i) {
        const int c = candidates[i];
        choice.scores[c] += reference_neighbours(grid, COMPUTER, c, landing_row(grid, c));
        if (choice.scores[c] > mark) {
          mark = choice.scores[c];
          ties = 1;
          pick = c;
        } else if (choice.scores[c] == mark) {
          ++ties;
        }
      }
      if (ties != 1) pick = candidates[random_upto(static_cast<int16_t>(count)) - 1];
      candidates[0] = pick;
      count = 1;
    }
    if (count == 1) {
      choice.column = static_cast<int16_t>(candidates[0]);
      return choice;
    }
    for (int i = 0; i < count; ++i) {
      Scoring s;
      reference_look_ahead(grid, mode, COMPUTER, candidates[i], depth, s);
      choice.scores[candidates[i]] = 512 + s.score;
      choice.trials += s.trials;
    }
  }
}

// ---- random positions of real play ----

void lay(const Grid& grid) {
  reset_board();
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r) {
      if (grid[c][r] != EMPTY)
        place_piece(grid[c][r], static_cast<int16_t>(c), static_cast<int16_t>(r));
    }
  }
}

int random_open_column(const Grid& grid, std::mt19937& random) {
  for (;;) {
    const int column = static_cast<int>(random() % COLUMNS);
    if (grid[column][0] == EMPTY) return column;
  }
}

// A position the computer is asked to move in: the sides take turns with random moves, up to
// `moves` of them, and play stops before any move that would make four in a row or fill the
// board.
void reachable_position(Grid& grid, std::mt19937& random, int moves) {
  for (auto& column : grid) {
    for (int16_t& owner : column) owner = EMPTY;
  }
  int16_t side = random() % 2 ? HUMAN : COMPUTER;
  for (int m = 0; m < moves && m < COLUMNS * ROWS - 1; ++m) {
    const int column = random_open_column(grid, random);
    const int row = landing_row(grid, column);
    grid[column][row] = side;
    if (reference_four(grid) != EMPTY) {
      grid[column][row] = EMPTY;
      return;
    }
    side = side == HUMAN ? COMPUTER : HUMAN;
  }
}

std::string picture(const Grid& grid) {
  std::string text;
  for (int r = 0; r < ROWS; ++r) {
    for (int c = 0; c < COLUMNS; ++c)
      text += grid[c][r] == EMPTY ? '.' : static_cast<char>('0' + grid[c][r]);
    text += '/';
  }
  return text;
}

// ---- the view: every trial piece must be shown placed and then taken away ----

int shown_placed = 0, shown_removed = 0;

void count_trial_cell(int16_t column, int16_t row) {
  (board.cells[column][row].owner == EMPTY ? shown_removed : shown_placed) += 1;
}

const SearchView counting_view = {silent_search_view.thinking, silent_search_view.pass,
                                  silent_search_view.score, count_trial_cell};

class SearchAgainstReference : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    search_view = &counting_view;
    random.seed(GetParam());
  }
  void TearDown() override {
    search_view = &silent_search_view;
    game_state.debug_trace = 0;
  }
  std::mt19937 random;
};

TEST_P(SearchAgainstReference, FindFourAfterEveryMoveOfRandomGamesPlayedPastTheirFours) {
  int with_four = 0;
  for (int game = 0; game < 100; ++game) {
    Grid grid{};
    reset_board();
    int16_t side = HUMAN;
    for (int moves = 0; moves < COLUMNS * ROWS; ++moves) {
      const int column = random_open_column(grid, random);
      const int row = landing_row(grid, column);
      grid[column][row] = side;
      place_piece(side, static_cast<int16_t>(column), static_cast<int16_t>(row));
      const int16_t expected = reference_four(grid);
      game_state.winner = 99;
      ASSERT_EQ(find_four(), expected == EMPTY ? 0 : 1) << picture(grid);
      ASSERT_EQ(game_state.winner, expected) << picture(grid);
      with_four += expected != EMPTY;
      if (random() % 3) side = side == HUMAN ? COMPUTER : HUMAN;  // now and then one side twice
    }
  }
  EXPECT_GT(with_four, 1000);  // most of each game is played with fours on the board
}

// Boards the game never shows, with pieces anywhere, gaps below them included: the scan of a
// column still stops at its first empty cell.
TEST_P(SearchAgainstReference, FindFourOnBoardsWithGaps) {
  int with_four = 0;
  for (int trial = 0; trial < 500; ++trial) {
    Grid grid{};
    reset_board();
    for (int c = 0; c < COLUMNS; ++c) {
      for (int r = 0; r < ROWS; ++r) {
        const auto owner = static_cast<int16_t>(random() % 3);
        grid[c][r] = owner;
        place_piece(owner, static_cast<int16_t>(c), static_cast<int16_t>(r));
      }
    }
    const int16_t expected = reference_four(grid);
    ASSERT_EQ(find_four(), expected == EMPTY ? 0 : 1) << picture(grid);
    ASSERT_EQ(game_state.winner, expected) << picture(grid);
    with_four += expected != EMPTY;
  }
  EXPECT_GT(with_four, 50);
  EXPECT_LT(with_four, 450);
}

std::string described(const Grid& grid, int16_t mode, int16_t trace) {
  return picture(grid) + " mode " + std::to_string(mode) + " trace " + std::to_string(trace);
}

// Each position is scored in one mode, for one side and with the trace on or off, taking
// turns, for every open column at the depths 1 to 4 (the last two plies and the ones before).
TEST_P(SearchAgainstReference, LookAheadScoresCountsAndLastWinner) {
  Grid grid;
  for (int position = 0; position < 100; ++position) {
    reachable_position(grid, random, static_cast<int>(random() % 48));
    lay(grid);
    const Board before = board;
    const int16_t mode = position % 2 ? SLOW_MODE : FAST_MODE;
    const int16_t side = position / 2 % 2 ? HUMAN : COMPUTER;
    const int16_t trace = static_cast<int16_t>(position / 4 % 2);
    game_state.lookahead_mode = mode;
    game_state.debug_trace = trace;
    for (int16_t column = 0; column < COLUMNS; ++column) {
      if (grid[column][0] != EMPTY) continue;
      for (int16_t depth = 1; depth <= 4; ++depth) {
        Scoring expected;
        reference_look_ahead(grid, mode, side, column, depth, expected);
        game_state.column_score[column] = 512;
        lookahead_trials = 0;
        shown_placed = shown_removed = 0;
        look_ahead(side, column, column, depth);
        const auto what = [&] {
          return described(grid, mode, trace) + " side " + std::to_string(side) + " column " +
                 std::to_string(column) + " depth " + std::to_string(depth);
        };
        ASSERT_EQ(game_state.column_score[column], 512 + expected.score) << what();
        ASSERT_EQ(lookahead_trials, expected.trials) << what();
        ASSERT_EQ(game_state.winner, expected.winner) << what();
        ASSERT_EQ(shown_placed, trace ? static_cast<int>(expected.trials) : 0) << what();
        ASSERT_EQ(shown_removed, shown_placed) << what();
        ASSERT_TRUE(boards_equal(board, before)) << what();
      }
    }
  }
}

// Whole searches from a random seed, one in twelve in SLOW mode (a depth-6 scoring costs the
// reference as much as twenty FAST searches), the trace on for every other one of each mode.
TEST_P(SearchAgainstReference, ChosenColumnScoresAndTrialMoves) {
  Grid grid;
  for (int position = 0; position < 480; ++position) {
    reachable_position(grid, random, static_cast<int>(random() % 48));
    lay(grid);
    const Board before = board;
    const auto seed = static_cast<uint16_t>(random());
    const int16_t mode = position % 12 == 11 ? SLOW_MODE : FAST_MODE;
    const auto trace = static_cast<int16_t>((position + position / 12) % 2);
    const Choice expected = reference_choose(grid, mode, seed);
    game_state.lookahead_mode = mode;
    game_state.debug_trace = trace;
    lookahead_trials = 0;
    seed_random(seed);
    const int16_t column = choose_column(COMPUTER);
    const auto what = [&] {
      return described(grid, mode, trace) + " seed " + std::to_string(seed);
    };
    ASSERT_EQ(column, expected.column) << what();
    ASSERT_EQ(lookahead_trials, expected.trials) << what();
    for (int c = 0; c < COLUMNS; ++c) {
      ASSERT_EQ(game_state.column_score[c], expected.scores[c]) << what() << " column " << c;
    }
    ASSERT_TRUE(boards_equal(board, before)) << what();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SearchAgainstReference, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
