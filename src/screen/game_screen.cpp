// The game screen: blue background, the version box in the lower left corner, the board as a
// raised 3-D panel with eight column markers on its top face, the 64 cells and the menu row.
#include "screen/game_screen.h"

#include "core/version.h"

#include "board/board.h"
#include "core/layout.h"
#include "gfx/gfx.h"
#include "input/buttons.h"
#include "screen/menu_buttons.h"
#include "screen/patterns.h"
#include "screen/pieces.h"

namespace {

constexpr const char* VERSION_TEXT = "Dropline - V" DROPLINE_VERSION;

// Board front face and the depth of its side and top faces.
constexpr int BOARD_LEFT = 12;
constexpr int BOARD_TOP = 15;
constexpr int BOARD_DEPTH = 10;
constexpr int BOARD_TOP_BACK = 8;  // BOARD_TOP - 3 * BOARD_DEPTH / 4

void draw_background() {
  gfx::set_fill_style(gfx::SOLID_FILL, 1);
  gfx::bar(0, 0, 640, 350);
}

// A halftone box sized from the measured text, its black shadow 3 right and 4 up, and the
// text in white with a black copy 2 right and 2 up.
void draw_version_box() {
  gfx::set_text_justify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 4);
  const int w = gfx::text_width(VERSION_TEXT);
  const int h = gfx::text_height(VERSION_TEXT);
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::bar(11, 296, w + 19, h + 305);
  gfx::set_fill_pattern(halftone_pattern, 9);
  gfx::bar(8, 300, w + 16, h + 309);
  gfx::set_colour(9);
  gfx::rectangle(8, 300, w + 16, h + 309);
  gfx::set_colour(0);
  gfx::text(14, 298, VERSION_TEXT);
  gfx::set_colour(15);
  gfx::text(12, 300, VERSION_TEXT);
}

// The dotted cyan front face with its side and top faces blackened.
void draw_board_frame() {
  gfx::set_colour(15);
  gfx::set_fill_style(gfx::CLOSE_DOT_FILL, 3);
  gfx::bar3d(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT_X, BOARD_BOTTOM_Y, BOARD_DEPTH, true);
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::flood_fill(420, 145, 15);  // the right side face
  gfx::flood_fill(208, 12, 15);   // the top face
  gfx::rectangle(BOARD_LEFT, BOARD_TOP, BOARD_RIGHT_X, BOARD_BOTTOM_Y);
}

// A two-pixel-wide white line across the top face on the right-hand boundary of the column.
void draw_column_marker(int column) {
  const int x = 50 * column + 65;
  gfx::line(x, BOARD_TOP, x + BOARD_DEPTH, BOARD_TOP_BACK);
  gfx::line(x + 1, BOARD_TOP, x + 1 + BOARD_DEPTH, BOARD_TOP_BACK);
}

// A hole: white rim and inner arc, a halftone interior and a black crescent along its lower
// left side, between the rim and the arc.
void draw_hole(int x, int y) {
  gfx::set_colour(15);
  gfx::arc(x + 4, y - 4, 145, 310, PIECE_RADIUS);
  gfx::circle(x, y, PIECE_RADIUS);
  gfx::set_fill_pattern(halftone_pattern, 9);
  gfx::flood_fill(x, y, 15);
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::flood_fill(x - 17, y, 15);
}

// Holes come from primitives only while the cache has no image for the cell's owner; once it
// has, draw_cell copies that image over the whole box.
void draw_column_cells(int16_t column) {
  for (int16_t row = 0; row < ROWS; ++row) {
    const Cell& cell = board.cells[column][row];
    if (!cell_image_cached(cell.owner)) draw_hole(cell.x, cell.y);
    draw_cell(column, row);
  }
}

}  // namespace

void draw_game_screen() {
  draw_background();
  draw_version_box();
  draw_board_frame();
  for (int16_t column = 0; column < COLUMNS; ++column) {
    gfx::set_colour(15);
    draw_column_marker(column);
    draw_column_cells(column);
  }
  draw_menu();
}

void redraw_cells() {
  for (int16_t column = 0; column < COLUMNS; ++column) {
    for (int16_t row = 0; row < ROWS; ++row) draw_cell(column, row);
  }
}
