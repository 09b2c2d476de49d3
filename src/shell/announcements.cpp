/*
 * Formats short lines in local buffers and passes them to platform::announce, reading the tally
 * but never changing it.
 */
#include "shell/announcements.h"

#include <cstdio>

#include "board/board.h"
#include "core/game_state.h"
#include "platform/platform.h"

void announce_move(int16_t owner, int16_t column) {
  char line[32];
  std::snprintf(line, sizeof line, "%s: column %d", owner == HUMAN ? "You" : "Me", column + 1);
  platform::announce(line);
}

void announce_thinking() {
  platform::announce("thinking");
}

void announce_result(int16_t outcome) {
  // Any outcome but a win of either side reads as a draw, matching the slot show_result counted it
  // in beforehand.
  const char* banner = outcome == HUMAN ? "YOU WON!" : outcome == COMPUTER ? "I WON!" : "DRAW";
  char line[64];
  std::snprintf(line, sizeof line, "%s Me %u, You %u, Draws %u", banner,
                unsigned{game_state.tally[COMPUTER]}, unsigned{game_state.tally[HUMAN]},
                unsigned{game_state.tally[EMPTY]});
  platform::announce(line);
}
