// Steps of the game controller shared by its files: what a turn or a command leads to, and
// the poll for a press with the pointer shown.
#pragma once

#include <cstdint>

// What happens after one pass of the turn loop or one command.
enum class Play {
  GOES_ON,  // the game goes on
  ENDED,    // the result has been announced: the wait after the game follows
  QUIT,     // play_game returns 1
  RESTART,  // play_game returns 0
};

struct Press {
  int16_t x;
  int16_t y;
};

// Shows the pointer, polls until a button is down, hides the pointer. Every poll that finds
// no button down calls on_empty_poll (when given). False when a quit was requested instead.
bool wait_for_press(Press* press, void (*on_empty_poll)() = nullptr);

// Step 6 of a game start, also after the information page during play: SLOW/FAST in their
// state, the score box, drawing colour 15.
void show_play_state();

// A command chosen from the button row while the game is in play.
Play command_in_play(int16_t command);
// A command chosen in the wait after a game: QUIT, RESTART or a new game, or none (GOES_ON:
// the wait goes on).
Play command_after_game(int16_t command);

// The idle counter of the wait after a game and its effect every 602 empty polls.
void start_idle_count();
void idle_poll();
