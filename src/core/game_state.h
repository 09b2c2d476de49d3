// The one program-wide record of settings, counts and caches that lives for the whole run.
#pragma once

#include <cstdint>

struct GameState {
  int16_t sound_on;         // speaker effects on (1) or off (0)
  int16_t lookahead_mode;   // 4 = FAST, 6 = SLOW
  int16_t debug_trace;      // search trace shown (1) or not (0)
  int16_t full_redraw;      // draw the whole screen at the next game start
  int16_t computer_starts;  // the computer opens the next game
  uint16_t tally[3];        // draws, player's wins, computer's wins
  int16_t computer_moves;   // the computer's moves in the current game
  int16_t winner;           // owner of the four found by the last find_four, 0 if none
  int32_t column_score[8];  // one score per column, set by every search
  int16_t piece_colour[3];  // fill colour by owner: EMPTY 1, HUMAN 4, COMPUTER 0
  void* piece_images[16];   // saved cell images by owner; null while empty
};

constexpr int16_t FAST_MODE = 4;
constexpr int16_t SLOW_MODE = 6;

extern GameState game_state;

// Gives every field its value at program load (the images cached by an earlier run in the
// same process are freed). The entry function calls it first, so the program can be run more
// than once in one process, as the tests do.
void load_game_state();
