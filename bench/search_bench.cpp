// Costs of the rules scan and of the computer's column search, with trial moves a second, on
// the positions of the search signature (printed first, so that a run shows that the search
// measured is the one the tests pin). The search view is silent, so no drawing is measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "board/board.h"
#include "board/four.h"
#include "board_setup.h"  // positions laid from row strings, as the tests lay them
#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_signature.h"
#include "player/search_view.h"

namespace {

struct NamedPosition {
  const char* name;
  RowStrings rows;
};

const NamedPosition FOUR_POSITIONS[] = {
    {"empty",
     {"........", "........", "........", "........", "........", "........", "........",
      "........"}},
    {"middle game",
     {"........", "........", "...1....", "...21...", "..12221.", "..22112.", ".211122.",
      "11122121"}},
    // Every column full, no four: every cell is looked at.
    {"full, no four", FULL_NO_FOUR},
    // The only four starts in the last column.
    {"four in column 7",
     {"........", "........", "........", "........", ".......1", "......21", "....2121",
      "...12121"}},
};

void BM_FindFour(benchmark::State& state) {
  const NamedPosition& position = FOUR_POSITIONS[state.range(0)];
  set_position(position.rows);
  for (auto _ : state) benchmark::DoNotOptimize(find_four());
  state.SetLabel(position.name);
}
BENCHMARK(BM_FindFour)->DenseRange(0, 3);

void lay(const SignaturePosition& position) {
  RowStrings rows;
  for (int row = 0; row < ROWS; ++row) rows[row] = position.rows[row];
  set_position(rows);
}

// Arguments: the signature position, the mode, the trace (reported to the silent view).
void BM_ChooseColumn(benchmark::State& state) {
  const SignaturePosition& position = SIGNATURE_POSITIONS[state.range(0)];
  lay(position);
  game_state.lookahead_mode = static_cast<int16_t>(state.range(1));
  game_state.debug_trace = static_cast<int16_t>(state.range(2));
  search_view = &silent_search_view;
  lookahead_trials = 0;
  for (auto _ : state) {
    seed_random(1);
    benchmark::DoNotOptimize(choose_column(COMPUTER));
  }
  game_state.debug_trace = 0;
  state.counters["trials"] =
      benchmark::Counter(static_cast<double>(lookahead_trials), benchmark::Counter::kIsRate);
  state.counters["trials/search"] =
      static_cast<double>(lookahead_trials) / static_cast<double>(state.iterations());
  state.SetLabel(std::string(position.name) + (state.range(1) == SLOW_MODE ? ", SLOW" : ", FAST") +
                 (state.range(2) ? ", trace on" : ""));
}
// The signature's first seven positions are the costly ones: the empty board, the middle
// games (the costliest by trial moves and by time among them) and the two with depth-6 ties.
BENCHMARK(BM_ChooseColumn)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {FAST_MODE, SLOW_MODE}, {0}})
    ->Args({2, SLOW_MODE, 1})
    ->Args({5, SLOW_MODE, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf("%s\n", signature_text(search_signature()).c_str());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
