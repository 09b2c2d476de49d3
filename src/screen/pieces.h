// Every cell is shown through draw_cell, which keeps one saved image per owner.
#pragma once

#include <cstdint>

// Shows the cell as its owner dictates, filling that owner's image slot on first use.
void draw_cell(int16_t column, int16_t row);
// The same for the cell shown as held by owner, whatever the board holds there (the falling
// piece passes through cells it does not occupy).
void draw_cell_as(int16_t owner, int16_t column, int16_t row);
// Draws the piece of the cell's owner from primitives; nothing for an empty cell.
void draw_piece(int16_t column, int16_t row);
void draw_piece_as(int16_t owner, int16_t column, int16_t row);
// True when the owner's image slot holds an image (false for a value that names no slot).
bool cell_image_cached(int16_t owner);
