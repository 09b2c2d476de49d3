// The one seam through which the column search reports its progress: columns, depths and
// scores, never where or how they are drawn. The game installs the screen's view
// (screen/trace.h); dropline-search installs a view that prints text; by default the search
// reports to nobody.
#pragma once

#include <cstdint>

struct SearchView {
  // A candidate column's scoring at depth begins (scoring true) or has ended; always called.
  void (*thinking)(int16_t column, int16_t depth, bool scoring);
  // After a pass has narrowed its candidates; only while debug_trace is on.
  void (*pass)(int16_t depth, int16_t count, int32_t best, const int16_t* candidates);
  // A candidate's new score after its look-ahead at depth; only while debug_trace is on.
  void (*score)(int16_t column, int32_t score, int16_t depth);
  // A trial piece placed or removed by the look-ahead; only while debug_trace is on. A view
  // without it (nullptr) does not watch the trial pieces, and the look-ahead then judges the
  // last plies of its lines at once instead of placing each piece.
  void (*trial_cell)(int16_t column, int16_t row);
};

// A view that shows nothing, in force until another is installed.
extern const SearchView silent_search_view;
extern const SearchView* search_view;

// True while the installed view is to see every trial piece: the trace is on and the view
// watches them.
bool trial_cells_watched();
