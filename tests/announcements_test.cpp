// The lines announced for players who cannot see the screen, over a whole scripted game: each
// move with the column the board shows, "thinking" before every searched reply (not before the
// random opening reply), and the result with the score as the tally holds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "core/game_state.h"
#include "platform/headless/headless.h"
#include "run_main.h"
#include "scripted_run.h"

namespace {

namespace hl = platform::headless;

// The column of the piece of `owner` that is on `after` but not on `before`, counted from 1.
int new_piece_column(const Board& before, const Board& after, int16_t owner) {
  for (int c = 0; c < COLUMNS; ++c)
    for (int r = 0; r < ROWS; ++r)
      if (before.cells[c][r].owner == EMPTY && after.cells[c][r].owner == owner) return c + 1;
  return 0;
}

TEST(Announcements, EachMoveThinkingAndTheResultWithTheScore) {
  hl::reset();
  std::vector<std::string> expected;
  Board before = board;
  int moves = 0;
  bool counted = false;
  // Each time the script runs out: what the last turn should have said, then the next press.
  hl::on_script_end([&] {
    if (moves > 0 && !counted) {
      expected.push_back("You: column " + std::to_string(new_piece_column(before, board, HUMAN)));
      const int reply = new_piece_column(before, board, COMPUTER);
      if (reply > 0) {
        if (moves > 1) expected.push_back("thinking");
        expected.push_back("Me: column " + std::to_string(reply));
      }
    }
    if (game_state.tally[0] + game_state.tally[1] + game_state.tally[2] > 0) {
      counted = true;
      return;  // the game has ended: the script runs out and the run quits
    }
    before = board;
    for (int16_t c = 0; c < COLUMNS; ++c) {
      if (board.cells[c][0].owner == EMPTY) {
        hl::idle(1);
        hl::click(50 * c + 40, 150);
        ++moves;
        return;
      }
    }
  });
  ASSERT_EQ(main_test::run_dropline(), 0);
  hl::on_script_end(nullptr);

  ASSERT_GE(moves, 4);  // no game ends in fewer moves of the player
  const std::vector<std::string>& said = hl::announcements();
  ASSERT_LT(said.size(), hl::ANNOUNCEMENTS_KEPT);  // the whole game is kept
  ASSERT_GE(said.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(said.begin(), said.begin() + expected.size()), expected);
  const char* banner = game_state.tally[HUMAN]      ? "YOU WON!"
                       : game_state.tally[COMPUTER] ? "I WON!"
                                                    : "DRAW";
  const std::string score = " Me " + std::to_string(game_state.tally[COMPUTER]) + ", You " +
                            std::to_string(game_state.tally[HUMAN]) + ", Draws " +
                            std::to_string(game_state.tally[EMPTY]);
  EXPECT_EQ(said.back(), banner + score);
  EXPECT_EQ(said.size(), expected.size() + 1);
}

}  // namespace
