// The game controller: one game from its start to its end, and the wait that follows it.
#include "shell/controller.h"

#include "board/board.h"
#include "board/four.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/random.h"
#include "gfx/gfx.h"
#include "input/buttons.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "screen/game_screen.h"
#include "screen/menu_buttons.h"
#include "screen/panels.h"
#include "shell/announcements.h"
#include "shell/computer_move.h"
#include "shell/controller_steps.h"
#include "shell/drop_piece.h"
#include "shell/idle_effect.h"
#include "shell/menu_commands.h"

namespace {

void start_game() {
  seed_random(static_cast<uint16_t>(platform::calendar_seconds() & 0xFFFF));
  if (game_state.full_redraw) {
    draw_game_screen();
    game_state.full_redraw = 0;
  } else {
    redraw_cells();
  }
  // Wipe the result banner of the previous game.
  gfx::set_fill_style(gfx::SOLID_FILL, 1);
  gfx::bar(429, 60, 639, 170);
  if (game_state.computer_starts) computer_move(COMPUTER);
  game_state.computer_starts = game_state.computer_starts ? 0 : 1;
  show_play_state();
}

// Column 0 takes everything from the left edge of the pointer's range to x 61, column c the
// pixels 50c + 12 to 50c + 61, column 7 up to x 404.
int16_t column_at(int16_t x) {
  if (x > 12) x = static_cast<int16_t>(x - 12);
  return static_cast<int16_t>(x / 50);
}

Play game_over(int16_t outcome) {
  show_result(outcome);
  announce_result(outcome);
  return Play::ENDED;
}

Play player_move(int16_t column) {
  if (!drop_piece(HUMAN, column)) return Play::GOES_ON;  // a full column is refused silently
  announce_move(HUMAN, column);
  if (find_four()) return game_over(game_state.winner);
  if (board_full()) return game_over(EMPTY);
  computer_move(COMPUTER);
  if (find_four()) return game_over(game_state.winner);
  // A board the computer's move filled is announced at the top of the next pass.
  return Play::GOES_ON;
}

Play play_turn() {
  if (board_full()) return game_over(EMPTY);
  Press press{};
  if (!wait_for_press(&press)) return Play::QUIT;
  if (press.y >= BUTTON_ROW_Y) return command_in_play(button_at(press.x));
  if (press.y < BOARD_BOTTOM_Y && press.x < BOARD_PRESS_RIGHT_X)
    return player_move(column_at(press.x));
  return Play::GOES_ON;  // between the board and the buttons, or right of the board
}

int16_t wait_after_game() {
  start_idle_count();
  for (;;) {
    Press press{};
    if (!wait_for_press(&press, idle_poll)) return 1;
    if (press.y < BUTTON_ROW_Y) continue;
    switch (command_after_game(button_at(press.x))) {
      case Play::QUIT:
        return 1;
      case Play::RESTART:
        return 0;
      default:
        break;  // no command: the wait goes on
    }
  }
}

}  // namespace

void show_play_state() {
  show_lookahead_state();
  draw_score_box();
  gfx::set_colour(15);
}

int16_t play_game() {
  start_game();
  for (;;) {
    switch (play_turn()) {
      case Play::GOES_ON:
        break;
      case Play::ENDED:
        return wait_after_game();
      case Play::QUIT:
        return 1;
      case Play::RESTART:
        return 0;
    }
  }
}
