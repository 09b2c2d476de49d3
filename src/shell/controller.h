// The game controller: one game, its turns and menu commands, and the wait after it.
#pragma once

#include <cstdint>

// 1 when the player chose QUIT (or a quit was requested), 0 when another game follows.
int16_t play_game();
