// The falling piece and the fanfare: tones, their order and times on the virtual clock, the
// gating by sound_on, and the board and screen the fall leaves.
#include <utility>
#include <vector>

#include "screen/effects.h"
#include "screen/game_screen.h"
#include "screen_fixture.h"

using namespace screen_test;

namespace {

// A tone as {start on the virtual clock, Hz}, Hz 0 for the stop.
using Tone = std::pair<uint64_t, int>;

std::vector<Tone> logged() {
  std::vector<Tone> out;
  for (const platform::headless::Tone& t : platform::headless::tones())
    out.push_back({t.at_ms, t.hz});
  return out;
}

// 100 Hz at once; per row passed a high tone for 40 ms then the hum for 30 ms; the stop.
std::vector<Tone> drop_tones(int landing_row) {
  std::vector<Tone> t{{0, 100}};
  for (int r = 0; r < landing_row; ++r) {
    t.push_back({70u * r, 1900 - 100 * r});
    t.push_back({70u * r + 40, 100});
  }
  t.push_back({70u * landing_row, 0});
  return t;
}

struct EffectsTest : ScreenTest {
  void SetUp() override {
    ScreenTest::SetUp();
    draw_game_screen();
    platform::headless::clear_tones();
  }
  // Records the piece as the callers do, then lets it fall.
  int16_t drop(int16_t owner, int16_t column) {
    const int16_t row = place(owner, column);
    animate_drop(owner, column, row);
    return row;
  }
};

}  // namespace

TEST_F(EffectsTest, FallTonesDropInPitchRowByRow) {
  for (int16_t landing : {7, 3, 0}) {
    SCOPED_TRACE(landing);
    start_screen();
    draw_game_screen();
    platform::headless::clear_tones();
    for (int16_t r = 7; r > landing; --r) board.cells[2][r].owner = COMPUTER;
    board.cells[2][landing].owner = HUMAN;
    const uint64_t start = platform::headless::now_ms();
    animate_drop(HUMAN, 2, landing);
    std::vector<Tone> expected = drop_tones(landing);
    for (Tone& t : expected) t.first += start;
    EXPECT_EQ(logged(), expected);
    EXPECT_EQ(platform::headless::now_ms() - start, 70u * landing);
  }
}

TEST_F(EffectsTest, SilentFallTakesAsLongAndOnlyStops) {
  game_state.sound_on = 0;
  drop(HUMAN, 4);
  EXPECT_EQ(logged(), (std::vector<Tone>{{490, 0}}));
  EXPECT_EQ(platform::headless::now_ms(), 490u);
}

TEST_F(EffectsTest, FallLeavesTheCellsAboveEmptyAndTheirHolesBack) {
  const std::vector<uint8_t> hole = cell_box(0, 0);
  const int16_t row = drop(HUMAN, 5);
  ASSERT_EQ(row, 7);
  for (int r = 0; r < ROWS; ++r) {
    EXPECT_EQ(board.cells[5][r].owner, r == 7 ? HUMAN : EMPTY) << r;
    EXPECT_EQ(board.row_text[r][5], r == 7 ? '1' : ' ') << r;
    if (r < 7) {
      EXPECT_EQ(cell_box(5, r), hole) << r;
    }
  }
  const Cell& landed = board.cells[5][7];
  EXPECT_EQ(pixel(landed.x + 12, landed.y), 4);  // the red disc shows in the landing cell
}

TEST_F(EffectsTest, FirstPassShowsThePieceInRowZero) {
  // The first piece of a side is cached at its first showing, row 0 of its column: a mark in
  // that box's margin comes down with the image to the landing cell.
  const Cell& top = board.cells[6][0];
  gfx::put_pixel(top.x - 18, top.y - 15, 14);
  drop(COMPUTER, 6);
  const Cell& landed = board.cells[6][7];
  EXPECT_EQ(pixel(landed.x - 18, landed.y - 15), 14);
  EXPECT_NE(pixel(top.x - 18, top.y - 15), 14);  // the hole's image put back over the mark
}

TEST_F(EffectsTest, FanfareRisesToFourteenHundredThenStops) {
  play_fanfare();
  std::vector<Tone> expected;
  for (int i = 1; i <= 14; ++i) {
    expected.push_back({80u * (i - 1), 100 * i});
    expected.push_back({80u * (i - 1) + 40, 100});
  }
  expected.push_back({1120, 0});
  EXPECT_EQ(logged(), expected);
  EXPECT_EQ(platform::headless::now_ms(), 1120u);
}

TEST_F(EffectsTest, FanfareWithSoundOffReturnsAtOnceSilenced) {
  game_state.sound_on = 0;
  play_fanfare();
  EXPECT_EQ(logged(), (std::vector<Tone>{{0, 0}}));
  EXPECT_EQ(platform::headless::now_ms(), 0u);
}
