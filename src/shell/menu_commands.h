// What each button of the row does while a game is in play and in the wait after it.
#pragma once

#include <cstdint>

#include "shell/controller_steps.h"

// A command chosen from the button row while the game is in play.
Play command_in_play(int16_t command);
// A command chosen in the wait after a game: QUIT, RESTART or a new game, or none (GOES_ON:
// the wait goes on).
Play command_after_game(int16_t command);
