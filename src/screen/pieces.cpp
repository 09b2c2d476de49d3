// Placeholder so the tree links while this part is being written.
#include "screen/pieces.h"
void draw_cell(int16_t, int16_t) {}
void draw_piece(int16_t, int16_t) {}
