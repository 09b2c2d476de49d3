// Whole runs of the program through its entry function, with a scripted player that looks at
// the board whenever the pointer script runs out and decides what to press next.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "core/game_state.h"
#include "input/buttons.h"
#include "platform/headless/headless.h"
#include "run_main.h"
#include "scripted_run.h"

namespace {

namespace hl = platform::headless;

int tally_sum() {
  return game_state.tally[0] + game_state.tally[1] + game_state.tally[2];
}

int pieces(int16_t owner) {
  int n = 0;
  for (const auto& column : board.cells)
    for (const Cell& cell : column) n += cell.owner == owner;
  return n;
}

void press_button(int16_t command) {
  hl::click(menu_buttons[command].x + 5, 340);
}

// Plays the leftmost open column until the game in play has ended.
std::function<bool()> play_to_the_end() {
  auto played_from = std::make_shared<int>(-1);
  return [played_from] {
    if (*played_from < 0) *played_from = tally_sum();
    if (tally_sum() != *played_from) return true;
    for (int16_t c = 0; c < COLUMNS; ++c) {
      if (board.cells[c][0].owner == EMPTY) {
        hl::click(50 * c + 40, 150);
        return false;
      }
    }
    return true;
  };
}

std::function<bool()> press(int16_t command) {
  return [command] {
    press_button(command);
    return true;
  };
}

std::function<bool()> record(std::vector<int>& out, std::function<int()> what) {
  return [&out, what] {
    out.push_back(what());
    return true;
  };
}

int run(ScriptedRun& scripted, const std::vector<std::string>& args = {}) {
  hl::on_script_end([&scripted] { scripted.step(); });
  const int status = main_test::run_dropline(args);
  hl::on_script_end(nullptr);
  return status;
}

struct WholeGameTest : ::testing::Test {
  void SetUp() override { hl::reset(); }
};

TEST_F(WholeGameTest, OpeningsAlternateAndTheTallyCountsOnlyGamesPlayedOut) {
  std::vector<int> computer_pieces;
  auto computers = [] { return pieces(COMPUTER); };
  ScriptedRun scripted;
  scripted.acts = {
      record(computer_pieces, computers),  // game 1: the player opens
      press(CMD_RESTART),
      record(computer_pieces, computers),  // game 2: the computer opened
      press(CMD_INFO),
      [] {
        hl::click(100, 100);  // ends the page; the same game goes on
        return true;
      },
      record(computer_pieces, computers),
      press(CMD_RESTART),
      record(computer_pieces, computers),  // game 3: the player opens
      play_to_the_end(),
      press(CMD_INFO),  // after a game: counts as a new game
      [] {
        hl::click(100, 100);
        return true;
      },
      record(computer_pieces, computers),  // game 4: the computer opened
      press(CMD_QUIT),
  };
  EXPECT_EQ(run(scripted), 0);
  EXPECT_EQ(computer_pieces, (std::vector<int>{0, 1, 1, 0, 1}));
  EXPECT_EQ(tally_sum(), 1) << "RESTART and QUIT count nothing";
  EXPECT_NE(hl::console().find("Please send all contributions to:"), std::string::npos);
  EXPECT_FALSE(hl::display_is_open());
}

TEST_F(WholeGameTest, TheTallyKeepsCountingAcrossGames) {
  ScriptedRun scripted;
  for (int game = 0; game < 3; ++game) {
    scripted.acts.push_back(play_to_the_end());
    scripted.acts.push_back(press(CMD_RESTART));
  }
  scripted.acts.push_back(press(CMD_QUIT));
  EXPECT_EQ(run(scripted), 0);
  EXPECT_EQ(tally_sum(), 3);
  EXPECT_GE(game_state.tally[COMPUTER], 1) << "the leftmost-column player loses now and then";
}

TEST_F(WholeGameTest, ACapitalDArgumentRunsWithTheTraceOn) {
  ScriptedRun scripted;
  scripted.acts = {play_to_the_end(), press(CMD_QUIT)};
  EXPECT_EQ(run(scripted, {"Debug"}), 0);
  EXPECT_EQ(game_state.debug_trace, 1);
  EXPECT_EQ(tally_sum(), 1);
}

}  // namespace
