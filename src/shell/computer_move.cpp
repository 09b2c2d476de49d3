// The computer's reply: a random opening column in the middle, later the searched column; the
// piece is placed, falls with its tones, and the status box tells the player the column.
#include "shell/computer_move.h"

#include "board/board.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/search.h"
#include "screen/effects.h"
#include "screen/panels.h"
#include "shell/announcements.h"

namespace {

int16_t opening_column() {
  return static_cast<int16_t>(random_upto(3) + 2);  // column 3, 4 or 5
}

int16_t searched_column(int16_t side) {
  announce_thinking();
  return choose_column(side);
}

}  // namespace

void computer_move(int16_t side) {
  draw_status_box();
  ++game_state.computer_moves;
  const int16_t column = game_state.computer_moves == 1 ? opening_column() : searched_column(side);
  const int16_t row = column_top(column);
  place_piece(side, column, row);
  animate_drop(side, column, row);
  show_last_move(column);
  announce_move(side, column);
}
