// Cells and their image cache: the first showing of an owner draws its piece (or takes the
// hole already on the screen) and saves the cell box; every later showing copies that image.
#include "screen/pieces.h"

#include <new>

#include "board/board.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "gfx/gfx.h"

namespace {

// The cell box around a centre: 37 x 31 pixels, corners included.
constexpr int BOX_LEFT = 18;
constexpr int BOX_TOP = 15;
constexpr int BOX_RIGHT = 18;
constexpr int BOX_BOTTOM = 15;
constexpr int IMAGE_SLOTS = sizeof game_state.piece_images / sizeof game_state.piece_images[0];
constexpr int CROWN_OFFSET = 8;  // the crown is the piece colour's bright variant

struct Offset {
  int dx, dy;
};
// A crown with four points, three notches and a flat base, from the notch at the centre.
constexpr Offset CROWN[] = {{3, -4},  {6, 0},  {9, -4},  {7, 4}, {-7, 4},
                            {-9, -4}, {-6, 0}, {-3, -4}, {0, 0}};

bool has_piece_colour(int16_t owner) {
  return owner == HUMAN || owner == COMPUTER;
}

void draw_crown(int x, int y, int colour) {
  gfx::set_colour(colour);
  gfx::move_to(x, y);
  for (const Offset& p : CROWN) gfx::line_to(x + p.dx, y + p.dy);
  gfx::set_fill_style(gfx::SOLID_FILL, colour);
  gfx::flood_fill(x, y + 2, colour);
}

// Saves the box around (x, y) as the owner's image; without memory the slot stays empty, so
// the next showing of that owner draws it again.
void cache_box(int16_t owner, int x, int y) {
  const int l = x - BOX_LEFT, t = y - BOX_TOP, r = x + BOX_RIGHT, b = y + BOX_BOTTOM;
  unsigned char* image = new (std::nothrow) unsigned char[gfx::image_size(l, t, r, b)];
  if (image == nullptr) return;
  gfx::save_image(l, t, r, b, image);
  game_state.piece_images[owner] = image;
}

}  // namespace

bool cell_image_cached(int16_t owner) {
  return owner >= 0 && owner < IMAGE_SLOTS && game_state.piece_images[owner] != nullptr;
}

void draw_cell(int16_t column, int16_t row) {
  draw_cell_as(board.cells[column][row].owner, column, row);
}

void draw_cell_as(int16_t owner, int16_t column, int16_t row) {
  if (owner < 0 || owner >= IMAGE_SLOTS) return;  // no such owner: nothing to show
  const Cell& cell = board.cells[column][row];
  if (const void* image = game_state.piece_images[owner]) {
    gfx::put_image(cell.x - BOX_LEFT, cell.y - BOX_TOP, image, gfx::COPY_PUT);
    return;
  }
  draw_piece_as(owner, column, row);
  cache_box(owner, cell.x, cell.y);
}

void draw_piece(int16_t column, int16_t row) {
  draw_piece_as(board.cells[column][row].owner, column, row);
}

void draw_piece_as(int16_t owner, int16_t column, int16_t row) {
  if (!has_piece_colour(owner)) return;
  const Cell& cell = board.cells[column][row];
  const int x = cell.x, y = cell.y;
  const int colour = game_state.piece_colour[owner];
  gfx::set_colour(7);
  gfx::set_fill_style(gfx::SOLID_FILL, colour);
  gfx::circle(x, y, PIECE_RADIUS);
  gfx::flood_fill(x, y, 7);
  // Two shading arcs just inside the lower left of the rim.
  gfx::arc(x + 1, y - 1, 140, 300, PIECE_RADIUS);
  gfx::arc(x + 1, y, 140, 280, PIECE_RADIUS);
  gfx::set_colour(15);
  gfx::circle(x, y, PIECE_RADIUS);
  draw_crown(x, y, colour + CROWN_OFFSET);
  gfx::set_colour(15);
}
