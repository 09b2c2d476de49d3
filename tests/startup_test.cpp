// Start-up and shutdown on the headless machine: the command line, each way of refusing to
// start, the normal end, and the program-wide values a run starts from.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "run_main.h"
#include "shell/closing_text.h"
#include "shell/entry.h"

namespace hl = platform::headless;

namespace {

const char NO_DISPLAY_TEXT[] = "This program requires EGA or VGA\n";

struct Startup : ::testing::Test {
  void SetUp() override { hl::reset(); }
  void TearDown() override { hl::reset(); }

  static int run(const std::vector<std::string>& args) { return main_test::run_dropline(args); }
};

TEST_F(Startup, OnlyACapitalDAtTheStartOfTheFirstArgumentStartsTheTrace) {
  struct Case {
    std::vector<std::string> args;
    int16_t trace;
  };
  const Case cases[] = {
      {{}, 0},        {{"D"}, 1},  {{"Dx"}, 1},     {{"DEBUG"}, 1},  {{"d"}, 0},
      {{"debug"}, 0}, {{"xD"}, 0}, {{"x", "D"}, 0}, {{"D", "x"}, 1}, {{""}, 0},
  };
  for (const Case& c : cases) {
    hl::reset();
    game_state.debug_trace = c.trace ? 0 : 1;  // the opposite, to see it set
    EXPECT_EQ(run(c.args), 0);
    EXPECT_EQ(game_state.debug_trace, c.trace) << (c.args.empty() ? "(none)" : c.args[0].c_str());
  }
}

TEST_F(Startup, AMissingArgumentVectorIsNoTrace) {
  char name[] = "dropline";
  char* argv[] = {name, nullptr, nullptr};
  game_state.debug_trace = 1;
  EXPECT_EQ(dropline_main(2, argv), 0);  // a count that claims an argument that is not there
  EXPECT_EQ(game_state.debug_trace, 0);
  game_state.debug_trace = 1;
  EXPECT_EQ(dropline_main(0, nullptr), 0);
  EXPECT_EQ(game_state.debug_trace, 0);
}

// No graphics hardware, or a screen that will not open: the message, status 1, and the
// mouse never asked.
TEST_F(Startup, WithoutAScreenItSaysSoAndEndsWithOne) {
  struct Case {
    const char* what;
    void (*set_up)();
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no display", [] { hl::set_display_available(false); }, {}},
      {"the screen fails to open", [] { hl::set_display_opens(false); }, {"D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hl::reset();
    c.set_up();
    EXPECT_EQ(run(c.args), 1);
    EXPECT_EQ(hl::console(), NO_DISPLAY_TEXT);
    EXPECT_FALSE(hl::display_is_open());
    EXPECT_EQ(hl::pointer_reads(), 0u);
  }
}

TEST_F(Startup, WithoutAMouseItSaysSoWaitsTwoSecondsAndEndsWith255) {
  hl::set_mouse_available(false);
  hl::click(320, 200);
  EXPECT_EQ(run({}), 255);
  EXPECT_EQ(hl::console(), "NO MOUSE AVAILABLE!");
  EXPECT_EQ(hl::now_ms(), 2000u);
  EXPECT_EQ(hl::script_left(), 2u);  // no game was played
  EXPECT_TRUE(hl::tones().empty());
  EXPECT_TRUE(hl::display_is_open());  // the graphics screen was open and is left so
}

TEST_F(Startup, WithoutAMouseTheMessageShowsAtTheTopLeftOfTheScreen) {
  hl::set_mouse_available(false);
  ASSERT_EQ(run({}), 255);
  const platform::Frame& f = platform::frame();
  int white_in_line = 0, lit_elsewhere = 0;
  for (int y = 0; y < platform::SCREEN_H; ++y)
    for (int x = 0; x < platform::SCREEN_W; ++x) {
      const bool in_line = y < 8 && x < 8 * 19;  // 19 characters of the 8 x 8 font
      if (in_line && f.pixels[y][x] == 15) white_in_line++;
      if (!in_line && f.pixels[y][x] != 0) lit_elsewhere++;
    }
  EXPECT_GT(white_in_line, 19 * 4);
  EXPECT_EQ(lit_elsewhere, 0);
}

// The closing text, line by line.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void expect_closing_text(const std::string& text) {
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  const std::vector<std::string> lines = lines_of(text);
  ASSERT_EQ(lines.size(), 11u) << text;
  EXPECT_EQ(lines[0], "");
  EXPECT_NE(lines[1].find("Dropline"), std::string::npos);
  EXPECT_NE(lines[1].find("91.01.14"), std::string::npos);
  EXPECT_NE(lines[2].find("playing"), std::string::npos);
  EXPECT_NE(lines[3].find("freely"), std::string::npos);
  EXPECT_FALSE(lines[4].empty());
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], "Please send all contributions to:");
  EXPECT_EQ(lines[7], "   Dropline");
  for (int i = 8; i <= 9; ++i) {
    EXPECT_EQ(lines[i].substr(0, 3), "   ") << lines[i];
    EXPECT_GT(lines[i].size(), 6u);
    EXPECT_NE(lines[i][3], ' ');
  }
  EXPECT_EQ(lines[10], "");
  EXPECT_NE(text.find("\nPlease send all contributions to:\n   Dropline\n"), std::string::npos);
}

TEST_F(Startup, ClosingTextIsTheFourLinesThenTheAddress) {
  print_closing_text();
  expect_closing_text(hl::console());
}

TEST_F(Startup, AfterQuitTheScreenIsClosedAndTheClosingTextWritten) {
  hl::click(320, 200);
  EXPECT_EQ(run({}), 0);
  EXPECT_FALSE(hl::display_is_open());
  EXPECT_FALSE(platform::pointer_visible());
  expect_closing_text(hl::console());
  hl::clear_console();
  print_closing_text();
  std::string again = hl::console();
  hl::reset();
  hl::click(320, 200);
  run({});
  EXPECT_EQ(hl::console(), again);  // nothing before or after the closing text
}

// The values a run starts from, whatever an earlier run left.
void expect_load_values() {
  EXPECT_EQ(game_state.sound_on, 1);
  EXPECT_EQ(game_state.lookahead_mode, FAST_MODE);
  for (uint16_t t : game_state.tally) EXPECT_EQ(t, 0);
  EXPECT_EQ(game_state.computer_moves, 0);
  EXPECT_EQ(game_state.winner, 0);
}

TEST_F(Startup, LoadValuesOfGameState) {
  game_state.sound_on = 0;
  game_state.lookahead_mode = SLOW_MODE;
  game_state.debug_trace = 1;
  game_state.full_redraw = 0;
  game_state.computer_starts = 1;
  game_state.tally[0] = game_state.tally[1] = game_state.tally[2] = 9;
  game_state.computer_moves = 12;
  game_state.winner = 2;
  game_state.piece_images[3] = new unsigned char[16];  // freed by the reload
  load_game_state();
  expect_load_values();
  EXPECT_EQ(game_state.debug_trace, 0);
  EXPECT_EQ(game_state.full_redraw, 1);
  EXPECT_EQ(game_state.computer_starts, 0);
  for (void* image : game_state.piece_images) EXPECT_EQ(image, nullptr);
}

TEST_F(Startup, ARunStartsFromLoadValuesWhateverAnEarlierRunLeft) {
  game_state.sound_on = 0;
  game_state.lookahead_mode = SLOW_MODE;
  game_state.tally[1] = 5;
  game_state.computer_moves = 3;
  game_state.winner = 1;
  game_state.piece_colour[1] = 9;
  EXPECT_EQ(run({}), 0);  // quits at the first poll of the first game
  expect_load_values();
  EXPECT_EQ(game_state.piece_colour[0], 1);  // EMPTY blue
  EXPECT_EQ(game_state.piece_colour[1], 4);  // HUMAN red
  EXPECT_EQ(game_state.piece_colour[2], 0);  // COMPUTER black
}

}  // namespace
