// The game controller: one game, its turns and menu commands, and the wait after it.
#pragma once

#include <cstdint>

// 1 when the player chose QUIT (or a quit was requested), 0 when another game follows.
int16_t play_game();
// The player's drop; 1 when dropped, 0 when the column is full.
int16_t drop_piece(int16_t owner, int16_t column);
