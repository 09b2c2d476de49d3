// The search trace on the screen: progress mark, "thinking" text, pass columns, scores.
#pragma once

#include <cstdint>

#include "player/search_view.h"

// The search reported on the screen: the game installs it at start-up.
extern const SearchView screen_search_view;

void show_thinking(int16_t x, int16_t y, int16_t colour, int16_t depth);
void show_trace_pass(int16_t depth, int16_t count, int32_t best, const int16_t* candidates);
void show_trace_score(int16_t x, int16_t y, int32_t score, int16_t depth);
