// What the game controller's files share: what a turn or a command leads to, the redraw of
// the play state, and the idle effect of the wait after a game.
#pragma once

#include <cstdint>

// What happens after one pass of the turn loop or one command.
enum class Play {
  GOES_ON,  // the game goes on
  ENDED,    // the result has been announced: the wait after the game follows
  QUIT,     // play_game returns 1
  RESTART,  // play_game returns 0
};

// The last step of a game start, also taken after the information page during play: SLOW
// and FAST drawn in their state, the score box, drawing colour 15.
void show_play_state();

// A command chosen from the button row while the game is in play.
Play command_in_play(int16_t command);
// A command chosen in the wait after a game: QUIT, RESTART or a new game, or none (GOES_ON:
// the wait goes on).
Play command_after_game(int16_t command);

// The idle counter of the wait after a game and its effect every 602 empty polls.
void start_idle_count();
void idle_poll();
