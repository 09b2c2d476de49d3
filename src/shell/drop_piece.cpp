// The player's drop: the piece is recorded on the board and then shown falling.
#include "shell/drop_piece.h"

#include "board/board.h"
#include "input/mouse.h"
#include "screen/effects.h"

int16_t drop_piece(int16_t owner, int16_t column) {
  mouse_wait_release();
  const int16_t row = column_top(column);
  if (row < 0) return 0;  // a full column: nothing changes, nothing is drawn or sounded
  place_piece(owner, column, row);
  animate_drop(owner, column, row);
  return 1;
}
