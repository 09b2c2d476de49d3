// Test helper: a SearchView that records every report of the search, in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/board.h"
#include "core/game_state.h"
#include "player/lookahead.h"
#include "player/search_view.h"

struct ViewEvent {
  enum Kind { THINKING, PASS, SCORE, TRIAL_CELL } kind;
  int x, y, colour, depth;      // THINKING; SCORE uses x, y and depth
  int count;                    // PASS
  int32_t value;                // PASS: best score; SCORE: the score
  std::vector<int> candidates;  // PASS
  int column, row, owner;       // TRIAL_CELL: the cell and its owner at the call
};

inline std::vector<ViewEvent> recorded_events;

inline void record_thinking(int16_t x, int16_t y, int16_t colour, int16_t depth) {
  recorded_events.push_back({ViewEvent::THINKING, x, y, colour, depth, 0, 0, {}, 0, 0, 0});
}
inline void record_pass(int16_t depth, int16_t count, int32_t best, const int16_t* list) {
  recorded_events.push_back(
      {ViewEvent::PASS, 0, 0, 0, depth, count, best, {list, list + count}, 0, 0, 0});
}
inline void record_score(int16_t x, int16_t y, int32_t score, int16_t depth) {
  recorded_events.push_back({ViewEvent::SCORE, x, y, 0, depth, 0, score, {}, 0, 0, 0});
}
inline void record_trial_cell(int16_t column, int16_t row) {
  recorded_events.push_back(
      {ViewEvent::TRIAL_CELL, 0, 0, 0, 0, 0, 0, {}, column, row, board.cells[column][row].owner});
}

inline const SearchView recording_view = {record_thinking, record_pass, record_score,
                                          record_trial_cell};

inline std::vector<ViewEvent> events_of(ViewEvent::Kind kind) {
  std::vector<ViewEvent> out;
  for (const ViewEvent& e : recorded_events) {
    if (e.kind == kind) out.push_back(e);
  }
  return out;
}

// An empty board in FAST mode with the trace off, the search reporting to the recording view
// and the trial count at 0; the silent view is put back afterwards.
class RecordedSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_board();
    game_state.lookahead_mode = FAST_MODE;
    game_state.debug_trace = 0;
    search_view = &recording_view;
    recorded_events.clear();
    lookahead_trials = 0;
  }
  void TearDown() override { search_view = &silent_search_view; }
};
