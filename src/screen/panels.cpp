// The panels right of the board: the score box, the status box with the computer's last
// move, and at the end of a game the result banner with a ring round every four in a row.
#include "screen/panels.h"

#include <string>

#include "board/board.h"
#include "board/four.h"
#include "core/filled_text.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/number_text.h"
#include "gfx/gfx.h"
#include "screen/effects.h"
#include "screen/patterns.h"

namespace {

constexpr int RING_COLOUR = 13;

struct Banner {
  const char* text;
  int colour;
};

// Any outcome but a win of either side is shown and counted as a draw: the tally has no
// other slot.
int16_t tally_slot(int16_t outcome) {
  return outcome == HUMAN || outcome == COMPUTER ? outcome : EMPTY;
}

Banner banner_for(int16_t outcome) {
  if (outcome == COMPUTER) return {"I WON!", 15};
  if (outcome == HUMAN) return {"YOU WON!", 13};
  return {"DRAW", 15};
}

// Centred on (528,127), with a black shadow 4 right and 2 up.
void draw_banner(int16_t outcome) {
  const Banner banner = banner_for(outcome);
  gfx::set_text_justify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 4);
  gfx::set_colour(0);
  gfx::text(532, 125, banner.text);
  gfx::set_colour(banner.colour);
  gfx::text(528, 127, banner.text);
  gfx::set_text_justify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
}

void ring_four(const Four& four) {
  for (int i = 0; i < 4; ++i) {
    const Cell& cell = board.cells[four.column + i * four.dc][four.row + i * four.dr];
    gfx::circle(cell.x, cell.y, PIECE_RADIUS);
  }
}

void draw_halftone_box(int left, int top, int right, int bottom) {
  gfx::set_fill_pattern(halftone_pattern, 9);
  gfx::bar(left, top, right, bottom);
  gfx::set_colour(9);
  gfx::rectangle(left, top, right, bottom);
}

}  // namespace

void show_result(int16_t outcome) {
  draw_banner(outcome);
  highlight_fours();
  gfx::set_colour(15);
  game_state.tally[tally_slot(outcome)]++;
  draw_score_box();
  play_fanfare();
}

// Every four is ringed from its start cell, each column from the bottom up to its first empty
// cell (the pieces of a column are one unbroken run from the bottom).
void highlight_fours() {
  gfx::set_colour(RING_COLOUR);
  for (int16_t c = 0; c < COLUMNS; ++c) {
    for (int16_t r = ROWS - 1; r >= 0 && board.row_text[r][c] != ' '; --r) {
      Four four{};
      if (four_starting_at(c, r, &four)) ring_four(four);
    }
  }
}

void draw_score_box() {
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::bar(451, 10, 618, 42);
  draw_halftone_box(444, 15, 613, 47);
  gfx::set_text_style(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::set_colour(15);
  gfx::text(457, 20, "Me     You    Draws");
  const std::string counts = filled_text(
      "#    #    #", {unsigned_text(game_state.tally[2], 3), unsigned_text(game_state.tally[1], 3),
                      unsigned_text(game_state.tally[0], 3)});
  gfx::text(457, 35, counts.c_str());
}

void draw_status_box() {
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::bar(481, 252, 623, 267);
  draw_halftone_box(477, 255, 620, 270);
}

// In the text style current at the time: in play a size-1 style, left and top justified.
void show_last_move(int16_t column) {
  draw_status_box();
  gfx::set_colour(15);
  const std::string text =
      filled_text("My last move: #", {unsigned_text(static_cast<unsigned>(column + 1))});
  gfx::text(STATUS_TEXT_X, STATUS_TEXT_Y, text.c_str());
}
