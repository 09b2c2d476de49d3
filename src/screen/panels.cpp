// The panels right of the board: the score box, the status box with the computer's last
// move, and at the end of a game the result banner with a ring round every four in a row.
#include "screen/panels.h"

#include <cstdio>

#include "board/board.h"
#include "screen/effects.h"
#include "screen/gfx.h"
#include "screen/patterns.h"
#include "shell/game_state.h"

namespace {

constexpr int RING_COLOUR = 13;
constexpr int RING_RADIUS = 18;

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

char piece_at(int column, int row) {
  return board.row_text[row][column];
}

// True when the three cells stepping (dc, dr) from (c, r) hold the same piece as it.
bool line_of_four(int c, int r, int dc, int dr) {
  const char ch = piece_at(c, r);
  for (int i = 1; i <= 3; ++i) {
    if (piece_at(c + i * dc, r + i * dr) != ch) return false;
  }
  return true;
}

void ring_four(int c, int r, int dc, int dr) {
  for (int i = 0; i < 4; ++i) {
    const Cell& cell = board.cells[c + i * dc][r + i * dr];
    gfx::circle(cell.x, cell.y, RING_RADIUS);
  }
}

// A four starting at (c, r): its leftmost cell for a horizontal line, its top cell for the
// others. Only the first direction that holds is ringed from one cell.
void ring_four_from(int c, int r) {
  if (c <= 4 && line_of_four(c, r, 1, 0)) {
    ring_four(c, r, 1, 0);
  } else if (r <= 4 && line_of_four(c, r, 0, 1)) {
    ring_four(c, r, 0, 1);
  } else if (r <= 4 && c >= 3 && line_of_four(c, r, -1, 1)) {
    ring_four(c, r, -1, 1);
  } else if (r <= 4 && c <= 4 && line_of_four(c, r, 1, 1)) {
    ring_four(c, r, 1, 1);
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

// Every column from the bottom up to its first empty cell: the pieces of a column are one
// unbroken run from the bottom.
void highlight_fours() {
  gfx::set_colour(RING_COLOUR);
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = ROWS - 1; r >= 0 && piece_at(c, r) != ' '; --r) ring_four_from(c, r);
  }
}

void draw_score_box() {
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::bar(451, 10, 618, 42);
  draw_halftone_box(444, 15, 613, 47);
  gfx::set_text_style(gfx::SMALL_FONT, gfx::HORIZ_DIR, 1);
  gfx::set_colour(15);
  gfx::text(457, 20, "Me     You    Draws");
  char counts[32];
  std::snprintf(counts, sizeof counts, "%3u    %3u    %3u", unsigned{game_state.tally[2]},
                unsigned{game_state.tally[1]}, unsigned{game_state.tally[0]});
  gfx::text(457, 35, counts);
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
  char text[32];
  std::snprintf(text, sizeof text, "My last move: %u", static_cast<unsigned>(column + 1));
  gfx::text(489, 259, text);
}
