#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "board/board.h"
#include "board_setup.h"
#include "core/game_state.h"
#include "player/lookahead.h"
#include "player/search_view.h"
#include "recording_view.h"

namespace {

const RowStrings EMPTY_BOARD = {"........", "........", "........", "........",
                                "........", "........", "........", "........"};

class LookAhead : public RecordedSearchTest {
 protected:
  // Scores the candidate from 512, as the search does, and returns its score.
  int32_t score(int16_t candidate, int16_t depth) {
    game_state.column_score[candidate] = 512;
    look_ahead(COMPUTER, candidate, candidate, depth);
    return game_state.column_score[candidate];
  }
};

// One candidate scored at depth 2 in a stated position: its score after the look-ahead, the
// trial moves it took where they tell something, and the board left as it was.
struct ScoreCase {
  const char* name;
  RowStrings position;
  int16_t candidate;
  int32_t score;
  std::optional<uint64_t> trials;
};

// Shown by its name in test listings.
void PrintTo(const ScoreCase& c, std::ostream* out) {
  *out << c.name;
}

class LookAheadScore : public LookAhead, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(LookAheadScore, ScoresTheCandidateAndLeavesTheBoard) {
  const ScoreCase& c = GetParam();
  set_position(c.position);
  const Board before = board;
  EXPECT_EQ(score(c.candidate, 2), c.score);
  if (c.trials) {
    EXPECT_EQ(lookahead_trials, *c.trials);
  }
  EXPECT_TRUE(boards_equal(board, before));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookAheadScore,
    ::testing::Values(
        ScoreCase{"FourByTheCandidateCountsForItAndEveryReply",
                  {"........", "........", "........", "........", "........", "........",
                   "........", "222....."},
                  3,
                  512 + 12 + 8 * 16,  // 652
                  9},
        ScoreCase{"CandidateThatFillsItsColumnHasSevenReplies",
                  {"........", "...2....", "...2....", "...2....", "...1....", "...2....",
                   "...1....", "...1...."},
                  3,
                  512 + 12 + 7 * 16,  // 636
                  8},
        ScoreCase{"ReplyThatMakesAHumanFourCountsAgainst",
                  {"........", "........", "........", "........", "........", "........",
                   "........", "...2111."},
                  0,
                  512 - 16,  // 496
                  std::nullopt},
        // The computer wins at row 7 from column 4; the player's reply in column 0 completes a
        // four along row 6 that comes first in the scan, so that reply counts against.
        ScoreCase{"OtherSidesFourFirstInScanOrderCountsAgainstAfterAWin",
                  {"........", "........", "........", "........", "........", "........",
                   ".111....", "1222.2.."},
                  4,
                  512 + 12 + 7 * 16 - 16,
                  std::nullopt}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST_F(LookAhead, TrialMovesPerDepthOnAnOpenBoard) {
  const struct {
    int16_t depth;
    uint64_t trials;
  } cases[] = {{1, 1}, {2, 9}, {4, 585}, {6, 37449}};
  set_position(EMPTY_BOARD);
  const Board before = board;
  for (const auto& c : cases) {
    lookahead_trials = 0;
    EXPECT_EQ(score(5, c.depth), 512) << "no four can arise";
    EXPECT_EQ(lookahead_trials, c.trials) << "depth " << c.depth;
    EXPECT_TRUE(boards_equal(board, before)) << "depth " << c.depth;
  }
}

TEST_F(LookAhead, WeightsFollowTheModeAndTheRemainingDepth) {
  // Every trial move finds the computer's four from the first one on, so the score moves by
  // the largest amount a scoring can give.
  set_position({"........", "........", "........", "........", "........", "........", "........",
                "..222..."});
  const struct {
    int16_t mode, depth;
    int32_t change;
  } cases[] = {{FAST_MODE, 2, 140},
               {FAST_MODE, 4, 9028},
               {SLOW_MODE, 2, 212},
               {SLOW_MODE, 4, 13708},
               {SLOW_MODE, 6, 877380}};
  for (const auto& c : cases) {
    game_state.lookahead_mode = c.mode;
    EXPECT_EQ(score(1, c.depth), 512 + c.change) << "mode " << c.mode << " depth " << c.depth;
  }
}

TEST_F(LookAhead, OnlyTheCandidatesScoreChanges) {
  set_position({"........", "........", "........", "........", "........", "........", "........",
                "222....."});
  for (int c = 0; c < COLUMNS; ++c) game_state.column_score[c] = 1000 + c;
  look_ahead(COMPUTER, 6, 3, 2);  // the piece goes in column 3, the result to column 6
  for (int c = 0; c < COLUMNS; ++c) {
    EXPECT_EQ(game_state.column_score[c], c == 6 ? 1006 + 140 : 1000 + c) << "column " << c;
  }
}

TEST_F(LookAhead, TraceShowsEveryTrialPieceAndItsRemoval) {
  game_state.debug_trace = 1;
  score(2, 2);
  const auto cells = events_of(ViewEvent::TRIAL_CELL);
  ASSERT_EQ(cells.size(), 18u);  // 9 trial moves, each drawn and erased
  EXPECT_EQ(cells.front().column, 2);
  EXPECT_EQ(cells.front().row, 7);
  EXPECT_EQ(cells.front().owner, COMPUTER);
  EXPECT_EQ(cells.back().column, 2);
  EXPECT_EQ(cells.back().owner, EMPTY);
  // The first reply goes to column 0 for the player, and is erased before the next one.
  EXPECT_EQ(cells[1].column, 0);
  EXPECT_EQ(cells[1].owner, HUMAN);
  EXPECT_EQ(cells[2].column, 0);
  EXPECT_EQ(cells[2].owner, EMPTY);
  // The reply in the candidate's own column lands on top of the candidate's piece.
  EXPECT_EQ(cells[5].column, 2);
  EXPECT_EQ(cells[5].row, 6);

  recorded_events.clear();
  game_state.debug_trace = 0;
  score(2, 2);
  EXPECT_TRUE(recorded_events.empty());
}

TEST(CountNeighbours, CountsTheSevenCellsAroundButNotAbove) {
  set_position({"22222222", "22222222", "22222222", "22222222", "22222222", "22222222", "22222222",
                "22222222"});
  const struct {
    int16_t column, row, count;
  } cases[] = {{3, 3, 7}, {0, 7, 2}, {7, 7, 2}, {3, 7, 4}, {0, 3, 4},
               {7, 3, 4}, {0, 0, 3}, {3, 0, 5}, {7, 0, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(count_neighbours(COMPUTER, c.column, c.row), c.count)
        << "column " << c.column << " row " << c.row;
    EXPECT_EQ(count_neighbours(HUMAN, c.column, c.row), 0);
  }
}

TEST(CountNeighbours, CellBelowCountsAndCellAboveDoesNot) {
  reset_board();
  place_piece(COMPUTER, 4, 2);  // above (4, 3)
  EXPECT_EQ(count_neighbours(COMPUTER, 4, 3), 0);
  place_piece(COMPUTER, 4, 4);  // below (4, 3)
  EXPECT_EQ(count_neighbours(COMPUTER, 4, 3), 1);
  place_piece(HUMAN, 3, 3);
  place_piece(COMPUTER, 5, 2);
  EXPECT_EQ(count_neighbours(COMPUTER, 4, 3), 2);
  EXPECT_EQ(count_neighbours(HUMAN, 4, 3), 1);
}

}  // namespace
