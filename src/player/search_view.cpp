// The view the search reports to: the screen's unless a tool or a test installs another.
#include "player/search_view.h"

const SearchView* search_view = &screen_search_view;
