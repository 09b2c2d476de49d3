#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The opening column after seed_random(seed) for seeds 1 to 30, worked out once outside the
// program from the generator's sequence: random_upto(3) + 2.
constexpr int OPENING[30] = {4, 3, 5, 3, 5, 4, 4, 4, 5, 5, 3, 5, 4, 5, 4,
                             3, 5, 3, 3, 4, 4, 4, 3, 5, 3, 5, 4, 5, 5, 3};

// On an empty board and on top of the player's first piece in that column.
TEST_F(ComputerMove, OpeningIsARandomMiddleColumn) {
  struct Case {
    const char* what;
    bool on_the_players_piece;
  };
  for (const Case& c : {Case{"empty board", false}, Case{"on the player's piece", true}}) {
    SCOPED_TRACE(c.what);
    std::set<int> columns;
    for (uint16_t seed = 1; seed <= 30; ++seed) {
      const int expected = OPENING[seed - 1];
      const int row = c.on_the_players_piece ? 6 : 7;
      reset_board();
      if (c.on_the_players_piece) place_piece(HUMAN, expected, 7);
      game_state.computer_moves = 0;
      seed_random(seed);
      computer_move(COMPUTER);
      EXPECT_EQ(game_state.computer_moves, 1);
      ASSERT_EQ(pieces_on_board(), c.on_the_players_piece ? 2 : 1);
      EXPECT_EQ(board.cells[expected][row].owner, COMPUTER) << "seed " << seed;
      EXPECT_EQ(board.row_text[row][expected], '2') << "seed " << seed;
      if (c.on_the_players_piece) {
        EXPECT_EQ(board.cells[expected][7].owner, HUMAN);
      }
      const std::string text = "My last move: " + std::to_string(expected + 1);
      EXPECT_EQ(small_text_mismatches(489, 259, text.c_str(), 15), 0) << text;
      columns.insert(expected);
    }
    EXPECT_EQ(columns, (std::set<int>{3, 4, 5}));
  }
}

// Every move after the first comes from the search: the computer's moves so far, and then
// the cells its next moves take and the status line after the last.
struct SearchedMove {
  const char* name;
  RowStrings position;
  int16_t moves_before;
  std::vector<std::pair<int, int>> cells;  // column, row of each move in turn
  const char* status;
};

// Shown by its name in test listings.
void PrintTo(const SearchedMove& c, std::ostream* out) {
  *out << c.name;
}

class ComputerSearchedMove : public ComputerMove,
                             public ::testing::WithParamInterface<SearchedMove> {};

TEST_P(ComputerSearchedMove, TakesTheSearchedCell) {
  const SearchedMove& c = GetParam();
  set_position(c.position);
  const int pieces = pieces_on_board();
  game_state.computer_moves = c.moves_before;
  for (size_t i = 0; i < c.cells.size(); ++i) {
    computer_move(COMPUTER);
    const auto [column, row] = c.cells[i];
    EXPECT_EQ(game_state.computer_moves, c.moves_before + static_cast<int>(i) + 1);
    EXPECT_EQ(board.cells[column][row].owner, COMPUTER) << "move " << i;
    EXPECT_EQ(board.row_text[row][column], '2') << "move " << i;
  }
  EXPECT_EQ(pieces_on_board(), pieces + static_cast<int>(c.cells.size()));
  EXPECT_EQ(small_text_mismatches(489, 259, c.status, 15), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComputerSearchedMove,
    ::testing::Values(
        // Column 0 completes four upright; no opening would ever choose it.
        SearchedMove{"CompletesItsFourInAnOuterColumn",
                     {"........", "........", "........", "........", "........", "2.......",
                      "2.......", "2......1"},
                     1,
                     {{0, 4}},
                     "My last move: 1"},
        // Also when the computer opened: its second move searches, here the only open column.
        SearchedMove{"SecondAndThirdMoveTakeTheOnlyOpenColumn",
                     {"22112.11", "11221.22", "22112.11", "11221.22", "22112211", "11221122",
                      "22112211", "11221122"},
                     1,
                     {{5, 3}, {5, 2}},
                     "My last move: 6"}),
    [](const ::testing::TestParamInfo<SearchedMove>& info) {
      return std::string(info.param.name);
    });

}  // namespace
