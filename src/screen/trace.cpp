// The search trace on the screen: the progress mark and "thinking" text in the status box,
// and with the trace on, a column of figures per pass right of the board, each candidate's
// new score under its column and every trial piece on the board. Texts use the text style in
// force (the status-box style).
//
// The search itself takes a few milliseconds, far less than a frame, so a traced search is
// paced here: the first trial pieces a scoring places are each held on the screen through a
// wait of one frame, until the scoring has waited SCORING_SHOWN_MS. A wait presents the frame
// (and in a page gives the browser its turn). With the trace off no trial piece is reported,
// so nothing waits.
#include "screen/trace.h"

#include "board/board.h"
#include "core/filled_text.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "gfx/gfx.h"
#include "platform/platform.h"
#include "player/search_view.h"
#include "screen/pieces.h"

namespace {

void filled_bar(int colour, int left, int top, int right, int bottom) {
  gfx::set_fill_style(gfx::SOLID_FILL, colour);
  gfx::bar(left, top, right, bottom);
}

void draw_unsigned(int x, int y, int value) {
  gfx::text(x, y, unsigned_text(static_cast<unsigned>(value)).c_str());
}

void draw_signed(int x, int y, int32_t value) {
  gfx::text(x, y, signed_text(value).c_str());
}

// One frame's share of a scoring's pace.
constexpr int TRACE_FRAME_MS = SCORING_SHOWN_MS / 2;

constexpr int16_t MARK_SCORING = 9;
constexpr int16_t MARK_SCORED = 1;
constexpr int16_t SCORE_DX = -5;  // a score stands this far left of its column's centre
constexpr int16_t SCORE_Y = BOARD_BOTTOM_Y;

// The waits the scoring under way has yet to make; none outside a scoring.
int pace_left_ms = 0;

int16_t centre_x(int16_t column) {
  return board.cells[column][0].x;
}

void view_thinking(int16_t column, int16_t depth, bool scoring) {
  pace_left_ms = scoring ? SCORING_SHOWN_MS : 0;
  show_thinking(centre_x(column), THINKING_Y, scoring ? MARK_SCORING : MARK_SCORED, depth);
}

void view_score(int16_t column, int32_t score, int16_t depth) {
  show_trace_score(static_cast<int16_t>(centre_x(column) + SCORE_DX), SCORE_Y, score, depth);
}

// Shows the trial cell as the board holds it; a piece just placed is held through a frame
// while its scoring's pace is not yet spent.
void view_trial_cell(int16_t column, int16_t row) {
  draw_cell(column, row);
  if (pace_left_ms <= 0 || board.cells[column][row].owner == EMPTY) return;
  const int wait = pace_left_ms < TRACE_FRAME_MS ? pace_left_ms : TRACE_FRAME_MS;
  pace_left_ms -= wait;
  platform::wait_ms(wait);
}

}  // namespace

void show_thinking(int16_t x, int16_t y, int16_t colour, int16_t depth) {
  filled_bar(colour, x - 2, y, x, y + 4);
  gfx::set_colour(colour);
  const std::string text =
      filled_text("thinking (#)", {unsigned_text(static_cast<unsigned>(depth))});
  gfx::text(STATUS_TEXT_X, STATUS_TEXT_Y, text.c_str());
}

void show_trace_pass(int16_t depth, int16_t count, int32_t best, const int16_t* candidates) {
  const int left = BOARD_RIGHT_X + 16 * depth;
  filled_bar(1, left, 0, 639, BOARD_BOTTOM_Y);
  gfx::set_colour(15);
  draw_unsigned(left, 2, count);
  draw_signed(left, 12, best);
  for (int i = 0; i < count; ++i) draw_unsigned(left, 25 + 10 * i, candidates[i]);
}

void show_trace_score(int16_t x, int16_t y, int32_t score, int16_t depth) {
  const int top = y + 4 * depth;
  filled_bar(1, x - 1, top - 1, x + 45, top + 12);
  gfx::set_colour(7);
  draw_signed(x, top, score);
}

const SearchView screen_search_view = {view_thinking, show_trace_pass, view_score, view_trial_cell};
