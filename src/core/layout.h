// Screen coordinates that more than one part of the program relies on: where the board, the
// menu row and the status box are, and the size of a piece. Everything else is local to the
// part that draws it.
#pragma once

#include <cstdint>

// The menu row: every button's face top, and the right edge the row is laid out from (the
// QUIT button's x until the layout runs). A press at or below the face top is in the row.
constexpr int16_t BUTTON_ROW_Y = 335;
constexpr int16_t MENU_RIGHT_X = 637;

// The board's panel: its right edge and its bottom edge. Presses above BOARD_BOTTOM_Y and left
// of BOARD_PRESS_RIGHT_X are on a column.
constexpr int16_t BOARD_RIGHT_X = 417;
constexpr int16_t BOARD_BOTTOM_Y = 290;
constexpr int16_t BOARD_PRESS_RIGHT_X = 405;

// The radius of a piece, of a hole and of the ring round a winning piece.
constexpr int PIECE_RADIUS = 18;

// The status box's text: "My last move" and "thinking (depth)".
constexpr int16_t STATUS_TEXT_X = 489;
constexpr int16_t STATUS_TEXT_Y = 259;
