// Behaviour that looks like a fault and is the game as meant (docs/deliberate-behaviour.md):
// the computer letting a win through; in the wait after a game the fanfare now and then,
// palette entry 13 keeping the colour the wait gave it and a press on the board polled again;
// games started in the same second playing alike. Whole moves and games on the headless
// backend. (Clicks lost while the program is busy are a matter of the SDL backend:
// tests/scripts/x11_busy_clicks.sh.)
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "board/board.h"
#include "board/four.h"
#include "board_setup.h"
#include "core/game_state.h"
#include "core/random.h"
#include "input/buttons.h"
#include "platform/headless/headless.h"
#include "screen_fixture.h"
#include "shell/computer_move.h"
#include "shell/controller.h"

namespace {

namespace hl = platform::headless;

constexpr int BOARD_Y = 150;  // a y on the board
constexpr int ROW_Y = 340;    // a y in the button row

void click_column(int column) {
  hl::click(50 * column + 40, BOARD_Y);
}
void click_button(int16_t command) {
  hl::click(menu_buttons[command].x + 5, ROW_Y);
}

int16_t count_pieces(int16_t owner) {
  int16_t n = 0;
  for (const auto& column : board.cells)
    for (const Cell& cell : column) n = static_cast<int16_t>(n + (cell.owner == owner));
  return n;
}

// ---- the computer does not always block ------------------------------------------------------
// Positions with the computer to move in which the player wins at once in `threat`, and the
// computer's search, whatever the tie-break, plays elsewhere. In each, a block would be in
// vain: the player's next piece, on top of it, makes another four, as the information page
// says ("you would win on the next move even if it did block").
struct LetThrough {
  const char* name;
  RowStrings rows;
  int16_t mode;
  int16_t threat;
};
void PrintTo(const LetThrough& c, std::ostream* os) {
  *os << c.name;
}

const LetThrough LET_THROUGH[] = {
    {"FastColumn1",
     {"........", "........", "........", "........", "1.......", "2.......", "1.1122..",
      "22211121"},
     FAST_MODE,
     1},
    {"FastColumn3",
     {"........", "........", "........", "........", "........", "..2.2...", "121.11.2",
      "212.1112"},
     FAST_MODE,
     3},
    {"SlowColumn3",
     {"........", "........", "........", "........", ".....1..", "....11..", ".22.22..",
      "121.11.2"},
     SLOW_MODE,
     3},
    {"SlowColumn6",
     {"........", "........", "........", "........", "....1...", "....21..", "2...22.1",
      "122.11.1"},
     SLOW_MODE,
     6},
};

class ComputerLetsAWinThrough : public screen_test::ScreenTest,
                                public ::testing::WithParamInterface<LetThrough> {};

// The computer makes its move in the game, then the player clicks the column it left open and
// wins the game.
TEST_P(ComputerLetsAWinThrough, AndThePlayerWinsInTheColumnLeftOpen) {
  const LetThrough& c = GetParam();
  for (const uint16_t seed : {1, 4321, 65535}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    screen_test::start_screen();
    set_position(c.rows);
    game_state.lookahead_mode = c.mode;
    game_state.computer_moves = count_pieces(COMPUTER);
    const int16_t threat_row = column_top(c.threat);
    seed_random(seed);
    computer_move(COMPUTER);
    ASSERT_EQ(board.cells[c.threat][threat_row].owner, EMPTY) << "the computer blocked";
    ASSERT_EQ(find_four(), 0);

    click_column(c.threat);
    click_button(CMD_QUIT);
    EXPECT_EQ(play_game(), 1);
    EXPECT_EQ(board.cells[c.threat][threat_row].owner, HUMAN);
    EXPECT_EQ(game_state.tally[HUMAN], 1);
    EXPECT_EQ(game_state.winner, HUMAN);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, ComputerLetsAWinThrough, ::testing::ValuesIn(LET_THROUGH),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the wait after a game -------------------------------------------------------------------
// The player wins at once in column 3.
constexpr RowStrings PLAYER_CAN_WIN = {"........", "........", "........", "........",
                                       "........", "........", "22......", "111....."};
constexpr int EFFECT_POLLS = 602;  // empty polls from one recolouring to the next

struct WaitAfterGame : screen_test::ScreenTest {
  // The player wins the laid position; the wait then sees `empty_polls` polls without a
  // button before the press of `command`. What play_game returns.
  static int16_t win_and_wait(int empty_polls, int16_t command) {
    set_position(PLAYER_CAN_WIN);
    game_state.computer_moves = 2;
    game_state.computer_starts = 0;
    click_column(3);
    hl::idle(empty_polls);
    click_button(command);
    return play_game();
  }
};

// Each recolouring plays the fanfare again with a chance of 1 in 255; the tones follow the
// generator seeded from the calendar, the same each run.
TEST_F(WaitAfterGame, TheFanfareSoundsNowAndThenWhileTheProgramWaits) {
  constexpr int RECOLOURINGS = 2550;
  EXPECT_EQ(win_and_wait(RECOLOURINGS * EFFECT_POLLS, CMD_QUIT), 1);
  int fanfares = 0;
  for (const hl::Tone& tone : hl::tones()) fanfares += tone.hz == 200;  // only a fanfare has it
  const int replays = fanfares - 1;                                     // the first ends the game
  EXPECT_GE(replays, 3) << "about 10 expected";
  EXPECT_LE(replays, 25) << "about 10 expected";
}

// Palette entry 13 colours "YOU WON!" and the rings; a new game does not set it back.
TEST_F(WaitAfterGame, Entry13KeepsTheColourOfTheWaitIntoTheNextGame) {
  const int first_value = platform::frame().palette[13];
  EXPECT_EQ(win_and_wait(EFFECT_POLLS, CMD_RESTART), 0);
  const int recoloured = platform::frame().palette[13];
  ASSERT_NE(recoloured, first_value);

  reset_board();
  EXPECT_EQ(win_and_wait(0, CMD_QUIT), 1);
  EXPECT_EQ(game_state.tally[HUMAN], 2);
  EXPECT_EQ(platform::frame().palette[13], recoloured);
  EXPECT_TRUE(screen_test::any_pixel(13, 460, 110, 600, 145)) << "YOU WON! in entry 13";
}

// A press on the board after a game is not waited out: held there and then slid onto RESTART,
// the same press chooses RESTART.
TEST_F(WaitAfterGame, APressHeldOnTheBoardIsPolledAgainNotWaitedOut) {
  set_position(PLAYER_CAN_WIN);
  game_state.computer_moves = 2;
  game_state.computer_starts = 0;
  click_column(3);
  const int restart_x = menu_buttons[CMD_RESTART].x + 5;
  hl::script({200, BOARD_Y, 1, 5});
  hl::script({restart_x, ROW_Y, 1, 1});
  hl::release(restart_x, ROW_Y);
  EXPECT_EQ(play_game(), 0) << "RESTART; 1 would be the quit at the end of the script";
  EXPECT_EQ(game_state.tally[HUMAN], 1);
}

// ---- the generator is seeded from the calendar at every game start ---------------------------
// The computer opens the game in column 3, 4 or 5 at random; the column it chose.
int16_t computer_opening_at(int64_t calendar_seconds) {
  screen_test::start_screen();
  game_state.computer_starts = 1;
  hl::set_calendar_seconds(calendar_seconds);
  play_game();  // the empty script ends the game at its first poll
  for (int16_t column = 0; column < COLUMNS; ++column)
    if (board.cells[column][ROWS - 1].owner == COMPUTER) return column;
  return -1;
}

TEST(GameStart, GamesStartedInTheSameSecondOpenAlike) {
  std::set<int16_t> openings;
  for (int64_t second = 1700000000; second < 1700000020; ++second) {
    const int16_t first = computer_opening_at(second);
    EXPECT_EQ(computer_opening_at(second), first) << "second " << second;
    openings.insert(first);
  }
  EXPECT_EQ(openings, (std::set<int16_t>{3, 4, 5})) << "the second decides the opening";
}

}  // namespace
