// Input nobody meant to give: odd command lines for the game, run in-process to a scripted
// QUIT; junk, truncated positions and far too much input for dropline-search; and areas off
// the screen and sizes out of range for the tools' pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/board.h"
#include "core/game_state.h"
#include "picture/area_picture.h"
#include "picture/frame_picture.h"
#include "picture/png_file.h"
#include "platform/headless/headless.h"
#include "run_main.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;
namespace hl = platform::headless;

// ---- the game's command line ---------------------------------------------------------------

struct CommandLine {
  const char* what;
  std::vector<std::string> words;  // argv[0] onwards
  int argc;                        // may be less than the words given
  bool null_name;                  // argv[0] is a null pointer
  int16_t trace;                   // the debug_trace it must start with
};

std::vector<CommandLine> odd_command_lines() {
  const std::string long_word(100000, 'x');
  std::vector<std::string> many{"dropline", "x"};
  for (int i = 0; i < 10000; ++i) many.push_back(i % 2 ? "D" : std::string(i % 50, 'D'));
  std::vector<std::string> many_with_d = many;
  many_with_d[1] = "D";
  return {
      {"an empty argument", {"dropline", ""}, 2, false, 0},
      {"100,000 characters", {"dropline", long_word}, 2, false, 0},
      {"100,000 characters after a D", {"dropline", "D" + long_word}, 2, false, 1},
      {"non-UTF-8 bytes, then D",
       {"dropline",
        "\xff\xfe"
        "D"},
       2,
       false,
       0},
      {"D, then non-UTF-8 bytes", {"dropline", "D\xff\xfe"}, 2, false, 1},
      {"no argument", {"dropline"}, 1, false, 0},
      {"a D beyond the count", {"dropline", "D"}, 1, false, 0},
      {"10,001 arguments, the first not D", many, static_cast<int>(many.size()), false, 0},
      {"10,001 arguments, the first D", many_with_d, static_cast<int>(many.size()), false, 1},
      {"no program name", {"", "D"}, 2, true, 1},
  };
}

// Drops a piece in column 3, then presses QUIT. Returns the exit status; `ran_out` tells
// whether the program read past the script (it did not see the QUIT).
int run_to_quit(const CommandLine& line, bool& ran_out) {
  hl::reset();
  ran_out = false;
  hl::on_script_end([&ran_out] { ran_out = true; });  // the quit request follows
  hl::click(190, 150);
  hl::idle(1);
  hl::click(605, 340);  // QUIT: from x 594 to the right edge of the button row
  const int status = main_test::run_main({line.words, line.argc, line.null_name});
  hl::on_script_end(nullptr);
  return status;
}

TEST(BadInput, OddCommandLinesPlayNormallyAndOnlyALeadingCapitalDTurnsTheTraceOn) {
  for (const CommandLine& line : odd_command_lines()) {
    bool ran_out = false;
    game_state.debug_trace = line.trace ? 0 : 1;  // the opposite, to see it set
    EXPECT_EQ(run_to_quit(line, ran_out), 0) << line.what;
    EXPECT_FALSE(ran_out) << line.what << ": QUIT was not taken";
    EXPECT_EQ(game_state.debug_trace, line.trace) << line.what;
    EXPECT_EQ(board.cells[3][7].owner, HUMAN) << line.what << ": the game was played";
    EXPECT_NE(hl::console().find("Please send all contributions to:"), std::string::npos)
        << line.what;
    EXPECT_FALSE(hl::display_is_open()) << line.what;
  }
  hl::reset();
}

// ---- dropline-search fed junk --------------------------------------------------------------

using tool_test::ToolRun;

// The inputs for dropline-search runs, each from a file of its bytes or another redirection.
struct JunkRuns {
  std::vector<tool_test::ToolCall> calls;

  void add(const std::string& input) { calls.push_back({{}, input, std::nullopt, std::nullopt}); }
  void add_redirect(const std::string& redirect) {
    calls.push_back({{}, "", redirect, std::nullopt});
  }
  std::vector<ToolRun> run() const { return tool_test::run_tools(DROPLINE_SEARCH_BIN, calls); }
};

// A refusal: status 2, nothing on standard output, and on standard error one short line of
// printable text naming the tool, whatever bytes came in.
std::string refusal_fault(const ToolRun& run) {
  if (run.status != 2) return "status " + std::to_string(run.status);
  if (!run.out.empty()) return "standard output: " + run.out.substr(0, 80);
  const std::string& e = run.err;
  if (e.rfind("dropline-search: ", 0) != 0) return "message: " + e.substr(0, 80);
  if (e.find('\n') != e.size() - 1) return "not one line: " + e.substr(0, 80);
  if (e.size() > 200) return "a message of " + std::to_string(e.size()) + " bytes";
  for (size_t i = 0; i + 1 < e.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(e[i]);
    if (c < 0x20 || c > 0x7E) return "an unprintable byte in the message: " + e;
  }
  return "";
}

const std::string VALID_POSITION =
    "........\n"
    "........\n"
    "........\n"
    "........\n"
    "...2....\n"
    "..121...\n"
    "..212..1\n"
    ".1121.22\n";

// Bytes that fall in with the position's own alphabet now and then, so that some junk gets
// past the first checks; every input holds at least one byte no position may hold.
std::string random_junk(std::mt19937& rng) {
  const char alphabet[] = {'.', '1', '2', '\n', '\r', '\0'};
  std::uniform_int_distribution<int> byte(0, 255), pick(0, 5), percent(0, 99);
  // Lengths near those of a position and of the input bound, or anything up to 300.
  const size_t lengths[] = {1, 8, 9, 71, 72, 73, 200, 4095, 4096};
  std::uniform_int_distribution<size_t> near(0, std::size(lengths) - 1), any(1, 300);
  const size_t length = percent(rng) < 40 ? lengths[near(rng)] : any(rng);
  std::string junk;
  for (size_t i = 0; i < length; ++i) {
    junk += percent(rng) < 50 ? alphabet[pick(rng)] : static_cast<char>(byte(rng));
  }
  const char foreign[] = {'\0', 'x', ' ', '\t', '\x80', '\xff', '3', '0'};
  junk[std::uniform_int_distribution<size_t>(0, length - 1)(rng)] = foreign[pick(rng) % 8];
  return junk;
}

// A valid position with one to three bytes replaced by bytes no position may hold there.
std::string spoiled_position(std::mt19937& rng) {
  std::string text = VALID_POSITION;
  const int n = std::uniform_int_distribution<int>(1, 3)(rng);
  for (int i = 0; i < n; ++i) {
    char c = '.';
    while (c == '.' || c == '1' || c == '2') c = static_cast<char>(rng() & 0xFF);
    text[std::uniform_int_distribution<size_t>(0, text.size() - 1)(rng)] = c;
  }
  return text;
}

// The game's answers to --help and --version that could not be written (a full disk, a pipe
// whose reader has gone) are a fault, told on standard error with status 2, as dropline-search
// tells them.
TEST(BadInput, AnUnwrittenHelpOrVersionIsAFault) {
  const struct {
    const char* what;
    const char* shell;  // runs "$0" "$@" with its standard output so
    const char* why;
  } outputs[] = {
      {"a full disk", "exec \"$0\" \"$@\" > /dev/full", "No space left on device"},
      {"a closed pipe",
       "d=$(mktemp -d) && mkfifo \"$d/f\" && exec 3<>\"$d/f\" 4>\"$d/f\" 3<&- && rm -r \"$d\" "
       "&& exec \"$0\" \"$@\" >&4 4>&-",
       "Broken pipe"},
  };
  for (const auto& output : outputs) {
    for (const char* option : {"--help", "--version"}) {
      const tool_test::ToolRun run =
          tool_test::run_tool("/bin/sh", {"-c", output.shell, DROPLINE_GAME_BIN, option}, "", "");
      const std::string what = std::string(option) + " into " + output.what;
      EXPECT_EQ(run.status, 2) << what;
      EXPECT_EQ(run.err,
                std::string("dropline: standard output cannot be written: ") + output.why + "\n")
          << what;
    }
  }
}

TEST(BadInput, DroplineSearchRefusesJunkWithOneLineAndStatusTwo) {
  std::mt19937 rng(4096u);
  JunkRuns runs;
  std::vector<std::string> what;
  for (int i = 0; i < 160; ++i) {
    runs.add(random_junk(rng));
    what.push_back("random junk " + std::to_string(i));
  }
  for (int i = 0; i < 80; ++i) {
    runs.add(spoiled_position(rng));
    what.push_back("spoiled position " + std::to_string(i));
  }
  // Every prefix that stops short of the last line's last cell.
  for (size_t n = 0; n + 1 < VALID_POSITION.size(); ++n) {
    runs.add(VALID_POSITION.substr(0, n));
    what.push_back("the first " + std::to_string(n) + " bytes of a position");
  }
  std::string megabyte;
  while (megabyte.size() < (1u << 20)) megabyte += VALID_POSITION;
  runs.add(megabyte);
  what.push_back("a megabyte of positions");
  runs.add_redirect("<&-");
  what.push_back("standard input closed");
  runs.add_redirect("< /");
  what.push_back("standard input a directory");
  // Controls: the position itself, and without the last line end, are accepted.
  runs.add(VALID_POSITION);
  runs.add(VALID_POSITION.substr(0, VALID_POSITION.size() - 1));

  const std::vector<ToolRun> results = runs.run();
  ASSERT_EQ(results.size(), what.size() + 2);
  for (size_t i = 0; i < what.size(); ++i) {
    EXPECT_EQ(refusal_fault(results[i]), "") << what[i] << ": " << results[i].err;
  }
  const ToolRun& directory = results[what.size() - 1];
  EXPECT_NE(directory.err.find("cannot be read"), std::string::npos) << directory.err;
  for (size_t i = what.size(); i < results.size(); ++i) {
    EXPECT_EQ(results[i].status, 0) << "a valid position: " << results[i].err;
    EXPECT_NE(results[i].out.find("\ncolumn "), std::string::npos) << results[i].out;
  }
}

// ---- the pictures of the tools ---------------------------------------------------------------

TEST(BadInput, PicturesRefuseAreasOffTheScreenAndSizesTheyCannotMake) {
  struct Case {
    const char* what;
    Area area;
    int width, height;
  };
  const Case refused[] = {
      {"left of the screen", {-0.5, 0, 10, 10}, 16, 16},
      {"right of the screen", {630.5, 0, 10, 10}, 16, 16},
      {"above the screen", {0, -1, 10, 10}, 16, 16},
      {"below the screen", {0, 340.5, 10, 10}, 16, 16},
      {"no width", {10, 10, 0, 10}, 16, 16},
      {"a negative height", {10, 20, 10, -5}, 16, 16},
      {"not a number", {std::nan(""), 0, 10, 10}, 16, 16},
      {"width 0", {0, 0, 10, 10}, 0, 16},
      {"a negative height asked for", {0, 0, 10, 10}, 16, -16},
      {"too wide", {0, 0, 10, 10}, MAX_AREA_SIDE + 1, 16},
  };
  const Opaque all(std::size_t{platform::SCREEN_W} * platform::SCREEN_H, true);
  for (const Case& c : refused) {
    EXPECT_TRUE(area_picture(platform::frame(), all, c.area, c.width, c.height).empty()) << c.what;
  }
  EXPECT_TRUE(area_picture(platform::frame(), Opaque(10, true), {0, 0, 10, 10}, 16, 16).empty())
      << "a mask not of the frame's size";
  // The whole screen and its last pixel are fine.
  EXPECT_EQ(area_picture(platform::frame(), all, {0, 0, 640, 350}, 64, 35).width, 64);
  EXPECT_EQ(area_picture(platform::frame(), all, {639, 349, 1, 1}, 8, 8).height, 8);
  for (const int side : {0, -1, MAX_PICTURE_SIDE + 1}) {
    EXPECT_TRUE(frame_picture(platform::frame(), side, 480).empty()) << side;
    EXPECT_TRUE(frame_picture(platform::frame(), 640, side).empty()) << side;
  }
  EXPECT_FALSE(write_png("/nonexistent-dir/x.png", frame_pixels(platform::frame())));
  EXPECT_FALSE(write_png("/dev/full", frame_pixels(platform::frame()))) << "a full disk";
  EXPECT_FALSE(write_png((fs::temp_directory_path() / "dropline_empty.png").c_str(), Image{}));
}

}  // namespace
