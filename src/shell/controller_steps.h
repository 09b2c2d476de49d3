// What the game controller's files share: what a turn or a command leads to, and the redraw of
// the play state.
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
