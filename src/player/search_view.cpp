// The view the search reports to: nobody's until the game, a tool or a test installs one.
#include "player/search_view.h"

namespace {

void no_thinking(int16_t, int16_t, int16_t, int16_t) {}
void no_pass(int16_t, int16_t, int32_t, const int16_t*) {}
void no_score(int16_t, int16_t, int32_t, int16_t) {}
void no_trial_cell(int16_t, int16_t) {}

}  // namespace

const SearchView silent_search_view = {no_thinking, no_pass, no_score, no_trial_cell};
const SearchView* search_view = &silent_search_view;
