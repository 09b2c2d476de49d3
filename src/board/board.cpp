// Placeholder so the tree links while this part is being written.
#include "board/board.h"
Board board;
void reset_board() {}
int16_t column_top(int16_t) { return -1; }
int16_t board_full() { return 1; }
