// The one seam through which the column search reports its progress. The game installs the
// screen's view (screen/trace.h); dropline-search installs a view that prints text; by default
// the search reports to nobody.
#pragma once

#include <cstdint>

struct SearchView {
  // The mark under a column being scored and the "thinking (depth)" text; always called.
  void (*thinking)(int16_t x, int16_t y, int16_t colour, int16_t depth);
  // After a pass has narrowed its candidates; only while debug_trace is on.
  void (*pass)(int16_t depth, int16_t count, int32_t best, const int16_t* candidates);
  // After a candidate's look-ahead; only while debug_trace is on.
  void (*score)(int16_t x, int16_t y, int32_t score, int16_t depth);
  // A trial piece placed or removed by the look-ahead; only while debug_trace is on.
  void (*trial_cell)(int16_t column, int16_t row);
};

// A view that shows nothing, in force until another is installed.
extern const SearchView silent_search_view;
extern const SearchView* search_view;
