#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/program_identity.h"
#include "player/search_signature.h"
#include "player/search_view.h"

namespace {

// The signature of the search as the game plays it. A change of any answer, score, trial count
// or report to the view changes these; a change that only makes the search faster must not.
constexpr uint64_t SIGNATURE_TRIALS = 1117418;
constexpr uint64_t SIGNATURE_ANSWERS = 0x477dce8305b99084;

struct Runs {
  std::vector<SearchAnswer> answers;
  SearchSignature signature = empty_signature();
  std::string table;  // one line per run, shown when the signature differs
};

// The static is filled by the first call, so later callers reuse the same answers instead of
// searching again.
const Runs& all_runs() {
  static const Runs runs = [] {
    Runs r;
    for (int i = 0; i < SIGNATURE_RUN_COUNT; ++i) {
      const SignatureRun run = signature_run(i);
      r.answers.push_back(run_signature_search(run));
      add_to_signature(r.signature, r.answers.back());
      r.table += answer_text(run, r.answers.back()) + "\n";
    }
    return r;
  }();
  return runs;
}

TEST(SearchSignature, TrialMovesAndAnswersAreThePinnedOnes) {
  const Runs& runs = all_runs();
  EXPECT_EQ(runs.signature.trials, SIGNATURE_TRIALS) << runs.table;
  EXPECT_EQ(runs.signature.answers, SIGNATURE_ANSWERS) << runs.table;
  const SearchSignature again = search_signature();
  EXPECT_EQ(again.trials, runs.signature.trials);
  EXPECT_EQ(again.answers, runs.signature.answers);
  EXPECT_EQ(signature_text(again),
            "search signature: 1117418 trial moves, answers 477dce8305b99084");
  // A recorded run names the search it was made with: a change to the answers must change it.
  EXPECT_EQ(std::stoull(DROPLINE_SEARCH_DIGEST, nullptr, 16), runs.signature.answers);
}

TEST(SearchSignature, TraceChangesWhatIsShownButNeverTheAnswer) {
  const Runs& runs = all_runs();
  // Even indices have the trace off and the next odd index is the same search with it on.
  for (int i = 0; i < SIGNATURE_RUN_COUNT; i += 2) {
    const SearchAnswer& off = runs.answers[i];
    const SearchAnswer& on = runs.answers[i + 1];
    const std::string what = answer_text(signature_run(i), off);
    ASSERT_EQ(signature_run(i).trace, 0);
    ASSERT_EQ(signature_run(i + 1).trace, 1);
    EXPECT_EQ(on.column, off.column) << what;
    EXPECT_EQ(on.trials, off.trials) << what;
    for (int c = 0; c < COLUMNS; ++c) EXPECT_EQ(on.scores[c], off.scores[c]) << what;
    EXPECT_NE(on.view_digest, off.view_digest) << what << ": the trace shows its passes";
  }
}

TEST(SearchSignature, PutsBackTheViewAndTheSettings) {
  game_state.lookahead_mode = SLOW_MODE;
  game_state.debug_trace = 0;
  const SearchView* before = search_view;
  // The run uses FAST_MODE and trace 1, the opposite of the settings above, so a missed restore
  // cannot pass unnoticed.
  run_signature_search({0, FAST_MODE, 1});
  EXPECT_EQ(search_view, before);
  EXPECT_EQ(game_state.lookahead_mode, SLOW_MODE);
  EXPECT_EQ(game_state.debug_trace, 0);
}

}  // namespace
