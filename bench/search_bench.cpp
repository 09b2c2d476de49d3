// Costs of the rules scan and of the computer's column search, in FAST and SLOW mode, on a
// fixed set of positions, with trial moves per second. The search view is silenced so that
// no drawing is measured.
#include <benchmark/benchmark.h>

#include "board/board.h"
#include "board/four.h"
#include "board_setup.h"  // positions laid from row strings, as the tests lay them
#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_view.h"

namespace {

struct NamedPosition {
  const char* name;
  RowStrings rows;
};

const NamedPosition POSITIONS[] = {
    {"empty",
     {"........", "........", "........", "........", "........", "........", "........",
      "........"}},
    {"middle game",
     {"........", "........", "........", "........", "...2....", "..121...", "..2121..",
      ".112212."}},
    // SLOW: two candidates scored at depth 6 (76,140 trial moves).
    {"two wins",
     {"........", "........", "........", "........", "........", "........", "........",
      "..222..."}},
    // SLOW: eight candidates at depth 4 and three at depth 6, every column open throughout:
    // the costliest search (117,099 trial moves).
    {"three at depth 6",
     {"........", "........", "........", "........", "........", "........", "..2.21..",
      ".2112221"}},
    // Every column full, no four: find_four reads every cell.
    {"full, no four",
     {"22112211", "11221122", "22112211", "11221122", "22112211", "11221122", "22112211",
      "11221122"}},
    // The only four starts in the last column.
    {"four in column 7",
     {"........", "........", "........", "........", ".......1", "......21", "....2121",
      "...12121"}},
};

void BM_FindFour(benchmark::State& state) {
  const NamedPosition& position = POSITIONS[state.range(0)];
  set_position(position.rows);
  for (auto _ : state) benchmark::DoNotOptimize(find_four());
  state.SetLabel(position.name);
}
BENCHMARK(BM_FindFour)->DenseRange(0, 5);

void BM_ChooseColumn(benchmark::State& state) {
  const NamedPosition& position = POSITIONS[state.range(0)];
  set_position(position.rows);
  game_state.lookahead_mode = static_cast<int16_t>(state.range(1));
  game_state.debug_trace = 0;
  search_view = &silent_search_view;
  lookahead_trials = 0;
  for (auto _ : state) {
    seed_random(1);
    benchmark::DoNotOptimize(choose_column(COMPUTER));
  }
  state.counters["trials"] =
      benchmark::Counter(static_cast<double>(lookahead_trials), benchmark::Counter::kIsRate);
  state.counters["trials/search"] =
      static_cast<double>(lookahead_trials) / static_cast<double>(state.iterations());
  state.SetLabel(std::string(position.name) + (state.range(1) == SLOW_MODE ? ", SLOW" : ", FAST"));
}
BENCHMARK(BM_ChooseColumn)
    ->ArgsProduct({{0, 1, 2, 3}, {FAST_MODE, SLOW_MODE}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
