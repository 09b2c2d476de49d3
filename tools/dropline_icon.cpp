// dropline-icon: draws the player's piece with the game's own drawing on the headless machine
// and writes a square PNG icon of it, for the desktop entry. The only argument is the path.
#include <cstdio>

#include "board/board.h"
#include "core/game_state.h"
#include "platform/headless/headless.h"
#include "screen/gfx/gfx.h"
#include "screen/pieces.h"
#include "shell/startup.h"

namespace {

constexpr int16_t COLUMN = 3;
constexpr int16_t ROW = 7;
// Around the piece's centre: 48 x 35 screen pixels, clear of the neighbouring cells, is a
// square at scale 2 once the rows are stretched to the screen's aspect: 96 x 96.
constexpr int HALF_LEFT = 24, HALF_RIGHT = 23, HALF_UP = 17, HALF_DOWN = 17;
constexpr int SCALE = 2;

// The state start-up leaves for drawing pieces: the screen open, the piece colours set.
bool start_up() {
  platform::headless::reset();
  load_program();
  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  if (gfx::result() < 0) return false;
  set_run_values();
  return true;
}

void draw_players_piece() {
  reset_board();
  place_piece(HUMAN, COLUMN, ROW);
  draw_cell(COLUMN, ROW);
}

bool write_icon(const char* path) {
  const Cell& cell = board.cells[COLUMN][ROW];
  return platform::headless::write_png_region(path, cell.x - HALF_LEFT, cell.y - HALF_UP,
                                              cell.x + HALF_RIGHT, cell.y + HALF_DOWN, SCALE);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dropline-icon OUTPUT.png\n");
    return 2;
  }
  if (!start_up()) {
    std::fprintf(stderr, "dropline-icon: the headless screen did not open\n");
    return 1;
  }
  draw_players_piece();
  const bool written = write_icon(argv[1]);
  load_game_state();  // frees the cached cell image
  gfx::close();
  if (!written) {
    std::fprintf(stderr, "dropline-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
