// The computer's reply: a random opening column in the middle, later the searched column; the
// piece is placed, falls with its tones, and the status box tells the player the column.
#include "player/computer_move.h"

#include "board/board.h"
#include "player/search.h"
#include "screen/effects.h"
#include "screen/panels.h"
#include "shell/game_state.h"
#include "shell/random.h"

void computer_move(int16_t side) {
  draw_status_box();
  ++game_state.computer_moves;
  const int16_t column = game_state.computer_moves == 1
                             ? static_cast<int16_t>(random_upto(3) + 2)  // column 3, 4 or 5
                             : choose_column(side);
  const int16_t row = column_top(column);
  board.cells[column][row].owner = side;
  board.row_text[row][column] = static_cast<char>('0' + side);
  animate_drop(side, column, row);
  show_last_move(column);
}
