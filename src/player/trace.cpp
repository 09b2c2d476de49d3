// Placeholder so the tree links while this part is being written.
#include "player/trace.h"
#include "player/search_view.h"
void show_thinking(int16_t, int16_t, int16_t, int16_t) {}
void show_trace_pass(int16_t, int16_t, int32_t, const int16_t*) {}
void show_trace_score(int16_t, int16_t, int32_t, int16_t) {}
static void no_trial(int16_t, int16_t) {}
const SearchView screen_search_view = {show_thinking, show_trace_pass, show_trace_score, no_trial};
const SearchView* search_view = &screen_search_view;
