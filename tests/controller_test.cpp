// The game controller on set-up positions: play_game from a game start to its return, with the
// pointer scripted on the headless backend.
#include <gtest/gtest.h>

#include <string>

#include "board/board.h"
#include "board/four.h"
#include "board_setup.h"
#include "core/game_state.h"
#include "input/buttons.h"
#include "platform/headless/headless.h"
#include "screen_fixture.h"
#include "shell/controller.h"

namespace {

namespace hl = platform::headless;
using screen_test::any_pixel;
// On the game screen (14, 100) lies on the board's dotted face; on the information page it is
// background blue.
using screen_test::pixel;

constexpr int BOARD_Y = 150;  // a y on the board
constexpr int ROW_Y = 340;    // a y in the button row

int column_x(int column) {
  return 50 * column + 40;
}
int button_x(int16_t command) {
  return menu_buttons[command].x + 5;
}
void click_column(int column) {
  hl::click(column_x(column), BOARD_Y);
}
void click_button(int16_t command) {
  hl::click(button_x(command), ROW_Y);
}

int count_pieces(int16_t owner) {
  int n = 0;
  for (const auto& column : board.cells)
    for (const Cell& cell : column) n += cell.owner == owner;
  return n;
}

struct ControllerTest : ::testing::Test {
  void SetUp() override {
    screen_test::start_screen();
    game_state.computer_moves = 0;
  }
  // A position laid before play_game, as if the game had gone on to it.
  void lay(const RowStrings& rows, int16_t computer_moves) {
    set_position(rows);
    game_state.computer_moves = computer_moves;
  }
};

constexpr RowStrings PLAYER_CAN_WIN = {"........", "........", "........", "........",
                                       "........", "........", "22......", "111....."};

TEST_F(ControllerTest, PlayersFourIsAWinCountedAndTheWaitEndsAtAButton) {
  lay(PLAYER_CAN_WIN, 2);
  click_column(3);
  hl::click(200, BOARD_Y);  // after the game a press on the board is ignored
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(game_state.tally[HUMAN], 1);
  EXPECT_EQ(game_state.tally[COMPUTER], 0);
  EXPECT_EQ(game_state.tally[EMPTY], 0);
  EXPECT_EQ(count_pieces(HUMAN), 4);  // the computer did not answer a winning move
  EXPECT_EQ(count_pieces(COMPUTER), 2);
  EXPECT_TRUE(any_pixel(13, 460, 110, 600, 145)) << "YOU WON! in colour 13";
  EXPECT_EQ(pixel(column_x(3) + 18, 268), 13) << "the winning piece is ringed";
  EXPECT_EQ(hl::script_left(), 1u) << "only the release of QUIT is left unread";
}

TEST_F(ControllerTest, ComputersFourIsAnnouncedAsItsWin) {
  lay({"........", "........", "........", "........", "........", "........", "1.......",
       "1...222."},
      2);
  click_column(0);  // the player's third in column 0; the computer can complete its row
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(game_state.tally[COMPUTER], 1);
  EXPECT_EQ(game_state.tally[HUMAN], 0);
  EXPECT_EQ(find_four(), 1);
  EXPECT_EQ(game_state.winner, COMPUTER);
  EXPECT_TRUE(any_pixel(15, 460, 110, 600, 145)) << "I WON! in white";
  EXPECT_FALSE(any_pixel(13, 460, 110, 600, 145));
}

RowStrings full_board_without(std::initializer_list<std::pair<int, int>> holes) {
  static std::array<std::string, 8> rows;
  RowStrings out{};
  for (int r = 0; r < 8; ++r) {
    rows[r] = std::string(FULL_NO_FOUR[r]);
    for (auto [c, hr] : holes)
      if (hr == r) rows[r][c] = '.';
    out[r] = rows[r];
  }
  return out;
}

TEST_F(ControllerTest, PlayersMoveFillingTheBoardIsADraw) {
  ASSERT_EQ(FULL_NO_FOUR[0][0], '2');
  // Column 0's top cell is the computer's in the pattern; give it to the player: still no four.
  lay(full_board_without({{0, 0}}), 31);
  click_column(0);
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(board_full(), 1);
  EXPECT_EQ(game_state.tally[EMPTY], 1);
  EXPECT_EQ(game_state.tally[HUMAN] + game_state.tally[COMPUTER], 0);
  EXPECT_TRUE(any_pixel(15, 460, 110, 600, 145)) << "DRAW in white";
  EXPECT_FALSE(any_pixel(13, 0, 0, 430, 300)) << "no rings after a draw";
}

TEST_F(ControllerTest, BoardFilledByTheComputerIsADrawBeforeThePointerShowsAgain) {
  lay(full_board_without({{0, 0}, {2, 0}}), 30);
  click_column(0);         // the computer's only reply is column 2, which fills the board
  click_button(CMD_QUIT);  // taken by the wait after the game, not by the turn loop
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(board.cells[2][0].owner, COMPUTER);
  EXPECT_EQ(game_state.tally[EMPTY], 1);
}

TEST_F(ControllerTest, AFullColumnIsRefusedSilently) {
  lay({"2.......", "1.......", "2.......", "1.......", "2.......", "1.......", "2.......",
       "1......."},
      4);
  const Board before = board;
  click_column(0);
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  EXPECT_TRUE(boards_equal(board, before));
  EXPECT_TRUE(hl::tones().empty());
  EXPECT_EQ(game_state.computer_moves, 4);
}

TEST_F(ControllerTest, PressesOffTheBoardAndLeftOfTheButtonsAreIgnored) {
  hl::click(200, 290);  // between the board and the button row
  hl::click(200, 334);
  hl::click(405, BOARD_Y);  // right of the board
  hl::click(600, BOARD_Y);
  hl::click(295, ROW_Y);  // button row, left of every button
  hl::click(10, ROW_Y);
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(count_pieces(HUMAN) + count_pieces(COMPUTER), 0);
  EXPECT_EQ(game_state.debug_trace, 0);
  EXPECT_EQ(hl::script_left(), 1u) << "only the release of QUIT is left unread";
}

struct ColumnEdge {
  int x;
  int column;  // -1: no drop
};

class ColumnEdgeTest : public ControllerTest, public ::testing::WithParamInterface<ColumnEdge> {};

TEST_P(ColumnEdgeTest, PressXGivesColumn) {
  const ColumnEdge edge = GetParam();
  hl::click(edge.x, BOARD_Y);
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  for (int c = 0; c < 8; ++c)
    EXPECT_EQ(board.cells[c][7].owner == HUMAN, c == edge.column) << "column " << c;
}

INSTANTIATE_TEST_SUITE_P(Edges, ColumnEdgeTest,
                         ::testing::Values(ColumnEdge{0, 0}, ColumnEdge{10, 0}, ColumnEdge{61, 0},
                                           ColumnEdge{62, 1}, ColumnEdge{361, 6},
                                           ColumnEdge{362, 7}, ColumnEdge{404, 7},
                                           ColumnEdge{405, -1}),
                         [](const auto& info) {
                           std::string name = "x";
                           name += std::to_string(info.param.x);
                           return name;
                         });

TEST_F(ControllerTest, SettingsChangeDuringPlayAndTheGameGoesOn) {
  click_button(CMD_SLOW);
  EXPECT_EQ(play_game(), 1);  // the script ran out: a quit request ends it
  EXPECT_EQ(game_state.lookahead_mode, SLOW_MODE);

  screen_test::start_screen();
  click_button(CMD_SOUND);
  click_button(CMD_DEBUG);
  click_column(0);  // the game goes on: a silent drop with the trace on
  click_button(CMD_FAST);
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(game_state.sound_on, 0);
  EXPECT_EQ(game_state.debug_trace, 1);
  EXPECT_EQ(game_state.lookahead_mode, FAST_MODE);
  EXPECT_EQ(board.cells[0][7].owner, HUMAN);
  for (const auto& tone : hl::tones()) EXPECT_EQ(tone.hz, 0) << "only stops while sound is off";
}

TEST_F(ControllerTest, RestartDuringPlayAbandonsTheGame) {
  click_column(3);
  click_button(CMD_RESTART);
  EXPECT_EQ(play_game(), 0);
  EXPECT_EQ(game_state.tally[0] + game_state.tally[1] + game_state.tally[2], 0);
  EXPECT_EQ(game_state.computer_starts, 1) << "the next game is the computer's to open";
}

TEST_F(ControllerTest, InfoDuringPlayKeepsThePosition) {
  click_column(3);
  click_button(CMD_INFO);
  hl::click(30, 30, 4);  // any button anywhere ends the page
  click_column(3);
  click_button(CMD_QUIT);
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(count_pieces(HUMAN), 2);
  EXPECT_EQ(count_pieces(COMPUTER), 2);
  EXPECT_EQ(game_state.full_redraw, 0);
  EXPECT_EQ(game_state.computer_starts, 1);
  EXPECT_NE(pixel(14, 100), 1) << "the board's dotted face is back";
}

// The wait after a game: every command, with what play_game returns and what it changes.
struct AfterGame {
  int16_t command;
  int16_t returns;
};

class AfterGameTest : public ControllerTest, public ::testing::WithParamInterface<AfterGame> {};

TEST_P(AfterGameTest, CommandEndsTheWait) {
  const AfterGame c = GetParam();
  lay(PLAYER_CAN_WIN, 2);
  hl::type_key('a');
  hl::type_key('b');
  click_column(3);
  hl::click(250, ROW_Y);  // left of every button: waited out
  click_button(c.command);
  if (c.command == CMD_INFO) hl::click(100, 100);
  EXPECT_EQ(play_game(), c.returns);
  EXPECT_EQ(game_state.tally[HUMAN], 1);
  const bool setting = c.command >= CMD_SLOW;
  EXPECT_EQ(game_state.lookahead_mode, c.command == CMD_SLOW ? SLOW_MODE : FAST_MODE);
  EXPECT_EQ(game_state.sound_on, c.command == CMD_SOUND ? 0 : 1);
  EXPECT_EQ(game_state.debug_trace, c.command == CMD_DEBUG ? 1 : 0);
  EXPECT_EQ(game_state.full_redraw, c.command == CMD_INFO ? 1 : 0);
  int keys_left = 0;
  while (platform::key_waiting()) keys_left += platform::read_key() != 0;
  EXPECT_EQ(keys_left, setting ? 1 : 2) << "one keystroke is discarded by a setting only";
}

INSTANTIATE_TEST_SUITE_P(Commands, AfterGameTest,
                         ::testing::Values(AfterGame{CMD_QUIT, 1}, AfterGame{CMD_RESTART, 0},
                                           AfterGame{CMD_INFO, 0}, AfterGame{CMD_SLOW, 0},
                                           AfterGame{CMD_FAST, 0}, AfterGame{CMD_SOUND, 0},
                                           AfterGame{CMD_DEBUG, 0}),
                         [](const auto& info) {
                           return std::string(menu_buttons[info.param.command].label);
                         });

TEST_F(ControllerTest, IdleEffectRecoloursEntry13Every602EmptyPolls) {
  const int start_value = platform::frame().palette[13];
  lay(PLAYER_CAN_WIN, 2);
  click_column(3);
  hl::idle(601);
  click_button(CMD_QUIT);
  play_game();
  EXPECT_EQ(platform::frame().palette[13], start_value) << "601 empty polls: no effect yet";

  screen_test::start_screen();
  lay(PLAYER_CAN_WIN, 2);
  click_column(3);
  hl::idle(602);
  click_button(CMD_QUIT);
  play_game();
  const int value = platform::frame().palette[13];
  EXPECT_NE(value, start_value);
  EXPECT_GE(value, 1);
  EXPECT_LE(value, 15);
}

TEST_F(ControllerTest, QuitRequestActsAsQuitInEveryState) {
  click_column(0);  // during play: the script ends, a quit is requested
  EXPECT_EQ(play_game(), 1);

  screen_test::start_screen();
  lay(PLAYER_CAN_WIN, 2);
  click_column(3);  // after a game
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(game_state.tally[HUMAN], 1);

  screen_test::start_screen();
  click_button(CMD_INFO);  // on the information page
  EXPECT_EQ(play_game(), 1);
  EXPECT_EQ(pixel(14, 100), 1) << "still the blue information page";
}

}  // namespace
