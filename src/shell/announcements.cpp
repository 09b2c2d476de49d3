/*
 * Words game events as single lines for platform::announce; only the result reads shared state,
 * the tallies in game_state.
 */
#include "shell/announcements.h"

#include "board/board.h"
#include "core/filled_text.h"
#include "core/game_state.h"
#include "core/number_text.h"
#include "platform/platform.h"

void announce_move(int16_t owner, int16_t column) {
  const char* who = owner == HUMAN ? "You" : "Me";
  // Columns count from 0, so column 3 is announced as 4.
  platform::announce(filled_text("#: column #", {who, signed_text(column + 1)}));
}

void announce_thinking() {
  platform::announce("thinking");
}

void announce_result(int16_t outcome) {
  // An outcome that is neither HUMAN nor COMPUTER, such as EMPTY, reads as a draw.
  const char* banner = outcome == HUMAN ? "YOU WON!" : outcome == COMPUTER ? "I WON!" : "DRAW";
  platform::announce(filled_text(
      "# Me #, You #, Draws #",
      {banner, unsigned_text(game_state.tally[COMPUTER]), unsigned_text(game_state.tally[HUMAN]),
       unsigned_text(game_state.tally[EMPTY])}));
}
