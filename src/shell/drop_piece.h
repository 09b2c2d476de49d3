// The player's drop: the release awaited, the landing row found, the piece recorded and its fall
// shown.
#pragma once

#include <cstdint>

// 1 when dropped, 0 when the column is full (nothing is drawn or sounded then).
int16_t drop_piece(int16_t owner, int16_t column);
