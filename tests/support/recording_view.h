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
  int column, depth;            // THINKING, SCORE, TRIAL_CELL (column only)
  bool scoring;                 // THINKING: the scoring begins (true) or has ended
  int count;                    // PASS
  int32_t value;                // PASS: best score; SCORE: the score
  std::vector<int> candidates;  // PASS
  int row, owner;               // TRIAL_CELL: the cell's row and its owner at the call
};

inline std::vector<ViewEvent> recorded_events;

inline void record_thinking(int16_t column, int16_t depth, bool scoring) {
  recorded_events.push_back({ViewEvent::THINKING, column, depth, scoring, 0, 0, {}, 0, 0});
}
inline void record_pass(int16_t depth, int16_t count, int32_t best, const int16_t* list) {
  recorded_events.push_back(
      {ViewEvent::PASS, 0, depth, false, count, best, {list, list + count}, 0, 0});
}
inline void record_score(int16_t column, int32_t score, int16_t depth) {
  recorded_events.push_back({ViewEvent::SCORE, column, depth, false, 0, score, {}, 0, 0});
}
inline void record_trial_cell(int16_t column, int16_t row) {
  recorded_events.push_back(
      {ViewEvent::TRIAL_CELL, column, 0, false, 0, 0, {}, row, board.cells[column][row].owner});
}

// Watches the trial pieces, as the screen's view does.
inline const SearchView recording_view = {record_thinking, record_pass, record_score,
                                          record_trial_cell};
// Passes and scores only, as dropline-search's view.
inline const SearchView recording_view_without_cells = {record_thinking, record_pass, record_score,
                                                        nullptr};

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
