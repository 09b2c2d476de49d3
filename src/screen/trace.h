// The search trace on the screen: progress mark, "thinking" text, pass columns, scores.
#pragma once

#include <cstdint>

#include "player/search_view.h"

// The search reported on the screen: the game installs it at start-up. With the trace on it
// also shows every trial piece, and paces the search so that each candidate's scoring stays
// on the screen for SCORING_SHOWN_MS of waits while its trial pieces are on the board.
extern const SearchView screen_search_view;

// Two presented frames at the display's pace of about 60 a second.
constexpr int SCORING_SHOWN_MS = 40;

// Where the mark under a column being scored stands.
constexpr int16_t THINKING_Y = 291;

void show_thinking(int16_t x, int16_t y, int16_t colour, int16_t depth);
void show_trace_pass(int16_t depth, int16_t count, int32_t best, const int16_t* candidates);
void show_trace_score(int16_t x, int16_t y, int32_t score, int16_t depth);
