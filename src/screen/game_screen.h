// The game screen: background, version box, the 3-D board with markers and holes, the menu.
#pragma once

// Paints everything from nothing, the cells from the current board.
void draw_game_screen();
// Repaints the 64 cells only, columns 0 to 7, rows 0 to 7 within each.
void redraw_cells();
