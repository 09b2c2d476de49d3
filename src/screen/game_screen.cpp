// Placeholder so the tree links while this part is being written.
#include "screen/game_screen.h"
void draw_game_screen() {}
void redraw_cells() {}
