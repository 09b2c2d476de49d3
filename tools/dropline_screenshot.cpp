// Draws the game screen with a short game in progress, using the game's own drawing, falling
// pieces and panels on the headless machine, and writes it as a PNG of the 4:3 picture a player
// sees in a 1280 x 960 window (default docs/screenshot.png, or the path given as the only
// argument).
#include <cstdio>

#include "board/board.h"
#include "core/game_state.h"
#include "gfx/gfx.h"
#include "input/buttons.h"
#include "input/mouse.h"
#include "picture/frame_picture.h"
#include "picture/png_file.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screen/game_screen.h"
#include "screen/menu_buttons.h"
#include "screen/panels.h"
#include "shell/drop_piece.h"
#include "shell/startup.h"

namespace {

constexpr int PICTURE_W = 1280;
constexpr int PICTURE_H = 960;

// The state start-up leaves before the first game.
void start_up() {
  platform::headless::reset();
  load_program();
  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  mouse_init();
  set_run_values();
}

// A few moves of a game, the player opening, each piece falling as in play.
void play_some_moves() {
  const int16_t columns[] = {3, 4, 3, 3, 4, 2, 5, 5, 2, 6};
  int16_t owner = HUMAN;
  for (int16_t column : columns) {
    drop_piece(owner, column);
    owner = owner == HUMAN ? COMPUTER : HUMAN;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "docs/screenshot.png";
  start_up();
  // Two games already played out this run: the player won one, the computer the other.
  game_state.tally[HUMAN] = 1;
  game_state.tally[COMPUTER] = 1;
  game_state.lookahead_mode = SLOW_MODE;
  reset_board();
  draw_game_screen();
  show_lookahead_state();
  draw_score_box();
  play_some_moves();
  show_last_move(6);
  gfx::set_colour(15);
  if (!write_png(path, frame_picture(platform::frame(), PICTURE_W, PICTURE_H))) {
    std::fprintf(stderr, "dropline-screenshot: cannot write %s\n", path);
    return 1;
  }
  return 0;
}
