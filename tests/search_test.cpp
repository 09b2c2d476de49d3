/*
 * Runs choose_column for the computer on hand-made positions and checks the column, the scores
 * left in game_state, the trial count and the events recorded by the view. As those events show, a
 * pass lists the columns that share the best score. A lone column is returned at once; otherwise
 * each is scored at that depth and a pass two moves deeper follows. If several are left when
 * scoring stops, a neighbour bonus decides, or chance when the highest bonus is shared. Passes and
 * scores are reported only with debug_trace on, so tests that read them set it before searching.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/board.h"
#include "board_setup.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_view.h"
#include "recording_view.h"

namespace {

// Rows run from the top, row 0, to the bottom, row 7, with one character per column: '.' is empty,
// '2' is the computer's piece and '1' the player's.
const RowStrings EMPTY_BOARD = {"........", "........", "........", "........",
                                "........", "........", "........", "........"};
// Only column 5 is open.
const RowStrings ONE_OPEN = {"22112.11", "11221.22", "22112.11", "11221.22",
                             "22112211", "11221122", "22112211", "11221122"};
// The computer completes row 7 in column 3; nothing else makes four within two moves.
const RowStrings ONE_WIN = {"........", "........", "........", "........",
                            "........", "........", "1.......", "222.11.."};
// The computer wins in column 1 or in column 5, and the two stay equal at every depth.
const RowStrings TWO_WINS = {"........", "........", "........", "........",
                             "........", "........", "........", "..222..."};
// No four within four moves; column 0 lands next to two of the computer's pieces.
const RowStrings BONUS_DECIDES = {"........", "........", "........", "........",
                                  "........", "........", ".2......", "21......"};
// No four within four moves; columns 0 and 1 share the highest bonus, 1.
const RowStrings BONUS_SHARED = {"........", "........", "........", "........",
                                 "........", "........", "........", "2......."};

class Search : public RecordedSearchTest {
 protected:
  // Runs the search for the computer; the board must come back as it was.
  int16_t search(uint16_t seed = 1) {
    const Board before = board;
    // Seeding right before the search makes its random pick repeatable. A test can seed the same
    // way, draw the number itself and so predict the column.
    seed_random(seed);
    const int16_t column = choose_column(COMPUTER);
    EXPECT_TRUE(boards_equal(board, before));
    EXPECT_GE(column, 0);
    EXPECT_LT(column, COLUMNS);
    // A failed EXPECT does not stop the function, so the range is tested again before the column
    // is used as an index. An empty top cell means the column can still take a piece.
    if (column >= 0 && column < COLUMNS) {
      EXPECT_EQ(board.cells[column][0].owner, EMPTY);
    }
    return column;
  }

  // Keeps the order and any repeats of the passes, so a comparison also checks that they deepen in
  // sequence.
  static std::vector<int> pass_depths() {
    std::vector<int> depths;
    for (const ViewEvent& e : events_of(ViewEvent::PASS)) depths.push_back(e.depth);
    return depths;
  }
  // Each scored candidate makes its own report, so the set reduces them to the distinct depths in
  // rising order.
  static std::vector<int> score_depths() {
    std::set<int> depths;
    for (const ViewEvent& e : events_of(ViewEvent::SCORE)) depths.insert(e.depth);
    return {depths.begin(), depths.end()};
  }
  static void expect_scores(const std::vector<int32_t>& expected) {
    for (int c = 0; c < COLUMNS; ++c) {
      EXPECT_EQ(game_state.column_score[c], expected[c]) << "column " << c;
    }
  }
};

// With one candidate there is nothing to compare, so the first pass returns it before any trial
// move. The open column keeps the starting score 512 and the full ones hold -100.
TEST_F(Search, SingleOpenColumnIsReturnedAfterOnePassWithNothingElseShown) {
  set_position(ONE_OPEN);
  game_state.debug_trace = 1;
  EXPECT_EQ(search(), 5);
  ASSERT_EQ(recorded_events.size(), 1u);
  const ViewEvent& pass = recorded_events[0];
  EXPECT_EQ(pass.kind, ViewEvent::PASS);
  EXPECT_EQ(pass.depth, 2);
  EXPECT_EQ(pass.count, 1);
  EXPECT_EQ(pass.value, 512);
  EXPECT_EQ(pass.candidates, std::vector<int>{5});
  EXPECT_EQ(lookahead_trials, 0u);
  expect_scores({-100, -100, -100, -100, -100, 512, -100, -100});

  recorded_events.clear();
  game_state.debug_trace = 0;
  EXPECT_EQ(search(), 5);
  EXPECT_TRUE(recorded_events.empty());
}

TEST_F(Search, LoneBestCandidateIsReturnedByTheNextPassWithoutBonus) {
  set_position(ONE_WIN);
  game_state.debug_trace = 1;
  EXPECT_EQ(search(), 3);
  EXPECT_EQ(pass_depths(), (std::vector<int>{2, 4}));
  const ViewEvent last = events_of(ViewEvent::PASS).back();
  EXPECT_EQ(last.count, 1);
  EXPECT_EQ(last.value, 652);
  EXPECT_EQ(last.candidates, std::vector<int>{3});
  EXPECT_EQ(score_depths(), std::vector<int>{2});
  // Eight candidates, each with its own move and eight replies, make 8 * (1 + 8) = 72 trial moves.
  // The winning move in column 3 does not cut its replies short.
  EXPECT_EQ(lookahead_trials, 72u);
  expect_scores({512, 512, 512, 652, 512, 512, 512, 512});  // no neighbour bonus added
}

TEST_F(Search, ThinkingMarksEachCandidateBeforeAndAfterItsScoring) {
  set_position(ONE_WIN);
  search();
  // Eight candidates with two marks each make 16 events. There is one round only, as column 3
  // stands alone after the scoring at depth 2.
  ASSERT_EQ(recorded_events.size(), 16u);  // trace off: no passes, scores or trial pieces
  for (int c = 0; c < COLUMNS; ++c) {
    const ViewEvent& before = recorded_events[2 * c];
    const ViewEvent& after = recorded_events[2 * c + 1];
    for (const ViewEvent* e : {&before, &after}) {
      EXPECT_EQ(e->kind, ViewEvent::THINKING);
      EXPECT_EQ(e->column, c);
      EXPECT_EQ(e->depth, 2);
    }
    EXPECT_TRUE(before.scoring);
    EXPECT_FALSE(after.scoring);
  }
}

TEST_F(Search, TraceShowsEachPassAndEachNewScoreUnderItsColumn) {
  set_position(ONE_WIN);
  game_state.debug_trace = 1;
  search();
  const auto passes = events_of(ViewEvent::PASS);
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].count, 8);
  EXPECT_EQ(passes[0].value, 512);
  EXPECT_EQ(passes[0].candidates, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  const auto scores = events_of(ViewEvent::SCORE);
  ASSERT_EQ(scores.size(), 8u);
  for (int c = 0; c < COLUMNS; ++c) {
    EXPECT_EQ(scores[c].column, c);
    EXPECT_EQ(scores[c].depth, 2);
    EXPECT_EQ(scores[c].value, c == 3 ? 652 : 512);
  }
  // Each score follows the candidate's second thinking mark.
  std::vector<ViewEvent::Kind> kinds;
  // Trial pieces are reported too while the trace is on. They are left out here so that the first
  // four entries show the order of pass, marks and score.
  for (const ViewEvent& e : recorded_events) {
    if (e.kind != ViewEvent::TRIAL_CELL) kinds.push_back(e.kind);
  }
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds[0], ViewEvent::PASS);
  EXPECT_EQ(kinds[1], ViewEvent::THINKING);
  EXPECT_EQ(kinds[2], ViewEvent::THINKING);
  EXPECT_EQ(kinds[3], ViewEvent::SCORE);
}

TEST_F(Search, SlowLimitSendsFourOrMoreEqualCandidatesStraightToTheFinalPick) {
  set_position(EMPTY_BOARD);
  game_state.lookahead_mode = SLOW_MODE;
  game_state.debug_trace = 1;
  for (uint16_t seed : {1, 2, 3, 500}) {
    recorded_events.clear();
    lookahead_trials = 0;
    seed_random(seed);
    // All eight columns are candidates, so a draw of 1 to 8 less one is both the place in the list
    // and the column itself. The search seeds again and must draw the same number.
    const int16_t expected = static_cast<int16_t>(random_upto(8) - 1);
    EXPECT_EQ(search(seed), expected) << "seed " << seed;
    EXPECT_EQ(pass_depths(), (std::vector<int>{2, 4, 6}));  // no pass at depth 8
    EXPECT_EQ(events_of(ViewEvent::PASS).back().count, 8);
    EXPECT_EQ(score_depths(), (std::vector<int>{2, 4}));  // no depth-6 scoring
    // A full tree with eight open columns has 1 + 8 = 9 moves at depth 2 and 1 + 8 + 64 + 512 =
    // 585 at depth 4, so the total is 72 + 4680 = 4752.
    EXPECT_EQ(lookahead_trials, 8u * 9 + 8u * 585);
  }
}

TEST_F(Search, SlowLimitStartsAtFourCandidates) {
  // The two positions lie on either side of the limit. Four candidates at depth 6 stop after 4752
  // trials; three are scored once more, adding 3 * 37449 = 112347 for 117099 in all. 37449 is 585
  // + 4096 + 32768, the full tree six moves deep.
  const struct {
    RowStrings rows;
    int count_at_depth_6;
    std::vector<int> pass_depths, score_depths;
    uint64_t trials;
  } cases[] = {
      {{"........", "........", "........", "........", "........", "........", "2.....22",
        "12.1..22"},
       4,
       {2, 4, 6},
       {2, 4},
       8u * 9 + 8u * 585},
      {{"........", "........", "........", "........", "........", "........", "..2.21..",
        ".2112221"},
       3,
       {2, 4, 6, 8},
       {2, 4, 6},
       8u * 9 + 8u * 585 + 3u * 37449},
  };
  game_state.lookahead_mode = SLOW_MODE;
  game_state.debug_trace = 1;
  for (const auto& c : cases) {
    set_position(c.rows);
    recorded_events.clear();
    lookahead_trials = 0;
    search();
    const auto passes = events_of(ViewEvent::PASS);
    ASSERT_GE(passes.size(), 3u);
    // Passes go up in steps of two from depth 2, so index 2 is the pass at depth 6, where the
    // limit applies.
    EXPECT_EQ(passes[2].count, c.count_at_depth_6);
    EXPECT_EQ(pass_depths(), c.pass_depths);
    EXPECT_EQ(score_depths(), c.score_depths);
    EXPECT_EQ(lookahead_trials, c.trials);
  }
}

TEST_F(Search, SlowScoresTwoEqualCandidatesAtDepthSix) {
  set_position(TWO_WINS);
  game_state.lookahead_mode = SLOW_MODE;
  game_state.debug_trace = 1;
  const int16_t column = search();
  EXPECT_TRUE(column == 1 || column == 5) << column;
  EXPECT_EQ(pass_depths(), (std::vector<int>{2, 4, 6, 8}));
  const auto passes = events_of(ViewEvent::PASS);
  const int32_t bests[] = {512, 512 + 212, 512 + 13708, 512 + 877380};
  // The first pass is skipped because it still lists every open column. Each later pass shows the
  // best score left by the scoring before it, so the value at depth 4 comes from depth 2.
  for (size_t i = 1; i < passes.size(); ++i) {
    EXPECT_EQ(passes[i].candidates, (std::vector<int>{1, 5})) << "pass " << i;
    EXPECT_EQ(passes[i].value, bests[i]) << "pass " << i;
  }
  EXPECT_EQ(score_depths(), (std::vector<int>{2, 4, 6}));
  // Only columns 1 and 5 survive the first scoring, so the deeper trees are counted twice, not
  // eight times: 72 + 1170 + 74898 = 76140.
  EXPECT_EQ(lookahead_trials, 8u * 9 + 2u * 585 + 2u * 37449);
  // Both landing cells touch one computer piece: the bonus ties and chance picks.
  EXPECT_EQ(game_state.column_score[1], 512 + 877380 + 1);
  EXPECT_EQ(game_state.column_score[5], 512 + 877380 + 1);
}

TEST_F(Search, FinalPickTakesTheOneWithTheHighestBonus) {
  set_position(BONUS_DECIDES);
  for (int16_t mode : {FAST_MODE, SLOW_MODE}) {
    game_state.lookahead_mode = mode;
    // Different seeds must give the same column, which shows that chance has no part when one
    // bonus is highest.
    for (uint16_t seed : {1, 2, 3, 4, 5}) EXPECT_EQ(search(seed), 0) << "mode " << mode;
    // The bonus counts the computer's pieces touching the landing cell, diagonals included. Column
    // 0 lands on row 6 beside one and above another, giving 512 + 2; columns 1 and 2 touch one
    // each, giving 513.
    expect_scores({514, 513, 513, 512, 512, 512, 512, 512});
  }
}

TEST_F(Search, SharedHighestBonusPicksAtRandomAmongAllCandidates) {
  set_position(BONUS_SHARED);
  game_state.debug_trace = 1;
  std::set<int> picked;
  for (uint16_t seed = 1; seed <= 40; ++seed) {
    recorded_events.clear();
    seed_random(seed);
    const int16_t expected = static_cast<int16_t>(random_upto(8) - 1);
    const int16_t column = search(seed);
    EXPECT_EQ(column, expected) << "seed " << seed;
    EXPECT_EQ(events_of(ViewEvent::PASS).back().count, 8);
    picked.insert(column);
  }
  expect_scores({513, 513, 512, 512, 512, 512, 512, 512});
  // Columns without the bonus are taken too, not only columns 0 and 1.
  EXPECT_GT(picked.size(), 2u);
}

TEST_F(Search, OnlyOpenColumnsAreCandidates) {
  // Column 2 has two free cells and columns 5 and 7 one each, so just four moves are left on the
  // whole board.
  set_position({"22.12.1.", "11.21122", "22112211", "11221122", "22112211", "11221122", "22112211",
                "11221122"});  // columns 2, 5 and 7 open
  game_state.debug_trace = 1;
  const int16_t column = search();
  EXPECT_TRUE(column == 2 || column == 5 || column == 7) << column;
  EXPECT_EQ(events_of(ViewEvent::PASS).front().candidates, (std::vector<int>{2, 5, 7}));
  for (int c : {0, 1, 3, 4, 6}) EXPECT_EQ(game_state.column_score[c], -100) << "column " << c;
}

TEST_F(Search, SameSearchAfterAResetRepeatsExactly) {
  // The defaulted comparison covers column, trials and all scores, so two outcomes are equal only
  // if every one of them agrees.
  struct Outcome {
    int16_t column;
    uint64_t trials;
    std::vector<int32_t> scores;
    bool operator==(const Outcome&) const = default;
  };
  game_state.lookahead_mode = SLOW_MODE;
  const auto run = [this](const RowStrings& rows) {
    set_position(rows);
    lookahead_trials = 0;
    const int16_t column = search(4321);
    // The scores are copied out of game_state here, because the next run overwrites them.
    return Outcome{
        column, lookahead_trials, {game_state.column_score, game_state.column_score + COLUMNS}};
  };
  const Outcome first = run(TWO_WINS);
  reset_board();
  // A different position is searched in between, so anything the search carries over would disturb
  // the second run. The last check shows that the comparison can tell two outcomes apart.
  const Outcome between = run(BONUS_DECIDES);
  reset_board();
  const Outcome second = run(TWO_WINS);
  EXPECT_EQ(first, second);
  EXPECT_FALSE(first == between);
}

// A traced search reported to a view that does not watch the trial pieces (dropline-search's)
// takes the look-ahead's fast path: it would call the view's missing trial_cell otherwise. It
// reports the same passes and scores and counts the same trial moves as one that watches them.
TEST_F(Search, ViewWithoutTrialCellsSeesTheSameTraceOnTheFastPath) {
  // Column 3 already holds six pieces, so a look-ahead of three or more moves can meet a full
  // column.
  const RowStrings full_middle_game = {"........", "........", "...1....", "...21...",
                                       "..12221.", "..22112.", ".211122.", "11122121"};
  // The events are taken by value, so the erasing leaves the caller's list whole.
  const auto without_cells = [](std::vector<ViewEvent> events) {
    std::erase_if(events, [](const ViewEvent& e) { return e.kind == ViewEvent::TRIAL_CELL; });
    return events;
  };
  const auto same = [](const ViewEvent& a, const ViewEvent& b) {
    return a.kind == b.kind && a.column == b.column && a.depth == b.depth &&
           a.scoring == b.scoring && a.count == b.count && a.value == b.value &&
           a.candidates == b.candidates;
  };
  game_state.debug_trace = 1;
  for (const RowStrings& rows : {ONE_WIN, TWO_WINS, BONUS_SHARED, full_middle_game}) {
    for (int16_t mode : {FAST_MODE, SLOW_MODE}) {
      game_state.lookahead_mode = mode;
      set_position(rows);
      std::vector<ViewEvent> reports[2];
      uint64_t trials[2];
      int16_t columns[2];
      for (int watched = 0; watched < 2; ++watched) {
        // Index 0 is the view without trial cells and index 1 the watching one. The watching view
        // must run last, because the check after the loop reads recorded_events as that run left
        // them.
        search_view = watched ? &recording_view : &recording_view_without_cells;
        recorded_events.clear();
        lookahead_trials = 0;
        columns[watched] = search(77);
        trials[watched] = lookahead_trials;
        reports[watched] = recorded_events;
      }
      EXPECT_FALSE(events_of(ViewEvent::TRIAL_CELL).empty()) << "the watching view sees them";
      EXPECT_EQ(columns[0], columns[1]);
      EXPECT_EQ(trials[0], trials[1]);
      const std::vector<ViewEvent> watched = without_cells(reports[1]);
      // The sizes must match before the loop indexes both lists, so this check ends the test on
      // failure.
      ASSERT_EQ(reports[0].size(), watched.size()) << "mode " << mode;
      for (size_t i = 0; i < watched.size(); ++i) {
        EXPECT_TRUE(same(reports[0][i], watched[i])) << "report " << i << ", mode " << mode;
      }
    }
  }
}

}  // namespace
