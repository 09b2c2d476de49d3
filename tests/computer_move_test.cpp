#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board/board.h"
#include "board_setup.h"
#include "core/game_state.h"
#include "core/random.h"
#include "screen_fixture.h"
#include "shell/computer_move.h"

namespace {

using screen_test::small_text_mismatches;

class ComputerMove : public screen_test::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    game_state.computer_moves = 0;
    game_state.debug_trace = 0;
    game_state.lookahead_mode = FAST_MODE;
  }

  static int pieces_on_board() {
    int pieces = 0;
    for (int c = 0; c < COLUMNS; ++c) {
      for (int r = 0; r < ROWS; ++r) pieces += board.cells[c][r].owner != EMPTY;
    }
    return pieces;
  }
};

TEST_F(ComputerMove, OpeningIsARandomMiddleColumn) {
  std::set<int> columns;
  for (uint16_t seed = 1; seed <= 30; ++seed) {
    reset_board();
    game_state.computer_moves = 0;
    seed_random(seed);
    const int expected = random_upto(3) + 2;
    seed_random(seed);
    computer_move(COMPUTER);
    EXPECT_EQ(game_state.computer_moves, 1);
    ASSERT_EQ(pieces_on_board(), 1);
    EXPECT_EQ(board.cells[expected][7].owner, COMPUTER) << "seed " << seed;
    EXPECT_EQ(board.row_text[7][expected], '2') << "seed " << seed;
    columns.insert(expected);
  }
  EXPECT_EQ(columns, (std::set<int>{3, 4, 5}));
}

TEST_F(ComputerMove, OpeningStacksOnThePlayersFirstPiece) {
  for (uint16_t seed = 1; seed <= 12; ++seed) {
    seed_random(seed);
    const int expected = random_upto(3) + 2;
    reset_board();
    place_piece(HUMAN, expected, 7);
    game_state.computer_moves = 0;
    seed_random(seed);
    computer_move(COMPUTER);
    EXPECT_EQ(board.cells[expected][6].owner, COMPUTER) << "seed " << seed;
    EXPECT_EQ(board.row_text[6][expected], '2');
    EXPECT_EQ(board.cells[expected][7].owner, HUMAN);
    const std::string text = "My last move: " + std::to_string(expected + 1);
    EXPECT_EQ(small_text_mismatches(489, 259, text.c_str(), 15), 0) << text;
  }
}

TEST_F(ComputerMove, LaterMovesComeFromTheSearch) {
  // Column 0 completes four upright; no opening would ever choose it.
  set_position({"........", "........", "........", "........", "........", "2.......", "2.......",
                "2......1"});
  game_state.computer_moves = 1;
  computer_move(COMPUTER);
  EXPECT_EQ(game_state.computer_moves, 2);
  EXPECT_EQ(board.cells[0][4].owner, COMPUTER);
  EXPECT_EQ(board.row_text[4][0], '2');
  EXPECT_EQ(pieces_on_board(), 5);
  EXPECT_EQ(small_text_mismatches(489, 259, "My last move: 1", 15), 0);

  // Also when the computer opened: its second move searches, here the only open column.
  set_position({"22112.11", "11221.22", "22112.11", "11221.22", "22112211", "11221122", "22112211",
                "11221122"});
  game_state.computer_moves = 1;
  computer_move(COMPUTER);
  EXPECT_EQ(game_state.computer_moves, 2);
  EXPECT_EQ(board.cells[5][3].owner, COMPUTER);
  computer_move(COMPUTER);
  EXPECT_EQ(game_state.computer_moves, 3);
  EXPECT_EQ(board.cells[5][2].owner, COMPUTER);
  EXPECT_EQ(small_text_mismatches(489, 259, "My last move: 6", 15), 0);
}

}  // namespace
