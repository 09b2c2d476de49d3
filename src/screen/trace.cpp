// The search trace on the screen: the progress mark and "thinking" text in the status box,
// and with the trace on, a column of figures per pass right of the board and each candidate's
// new score under its column. Texts use the text style in force (the status-box style).
#include "screen/trace.h"

#include <cstdio>

#include "core/layout.h"
#include "gfx/gfx.h"
#include "player/search_view.h"
#include "screen/pieces.h"

namespace {

void filled_bar(int colour, int left, int top, int right, int bottom) {
  gfx::set_fill_style(gfx::SOLID_FILL, colour);
  gfx::bar(left, top, right, bottom);
}

void unsigned_text(int x, int y, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
  gfx::text(x, y, text);
}

void signed_text(int x, int y, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  gfx::text(x, y, text);
}

}  // namespace

void show_thinking(int16_t x, int16_t y, int16_t colour, int16_t depth) {
  filled_bar(colour, x - 2, y, x, y + 4);
  gfx::set_colour(colour);
  char text[32];
  std::snprintf(text, sizeof text, "thinking (%u)", static_cast<unsigned>(depth));
  gfx::text(STATUS_TEXT_X, STATUS_TEXT_Y, text);
}

void show_trace_pass(int16_t depth, int16_t count, int32_t best, const int16_t* candidates) {
  const int left = BOARD_RIGHT_X + 16 * depth;
  filled_bar(1, left, 0, 639, BOARD_BOTTOM_Y);
  gfx::set_colour(15);
  unsigned_text(left, 2, count);
  signed_text(left, 12, best);
  for (int i = 0; i < count; ++i) unsigned_text(left, 25 + 10 * i, candidates[i]);
}

void show_trace_score(int16_t x, int16_t y, int32_t score, int16_t depth) {
  const int top = y + 4 * depth;
  filled_bar(1, x - 1, top - 1, x + 45, top + 12);
  gfx::set_colour(7);
  signed_text(x, top, score);
}

const SearchView screen_search_view = {show_thinking, show_trace_pass, show_trace_score, draw_cell};
