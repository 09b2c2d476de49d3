// The view the search reports to: nobody's until the game, a tool or a test installs one.
#include "player/search_view.h"

#include "core/game_state.h"

namespace {

void no_thinking(int16_t, int16_t, bool) {}
void no_pass(int16_t, int16_t, int32_t, const int16_t*) {}
void no_score(int16_t, int32_t, int16_t) {}

}  // namespace

const SearchView silent_search_view = {no_thinking, no_pass, no_score, nullptr};
const SearchView* search_view = &silent_search_view;

bool trial_cells_watched() {
  return game_state.debug_trace != 0 && search_view->trial_cell != nullptr;
}
