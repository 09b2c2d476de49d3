/*
 * Runs the dropline-search program as a child process, feeds it a position as text and checks its
 * exit status, standard output and standard error. Refused calls come from one table and share one
 * loop, while unwritable outputs are set up with shell redirections. Successful searches are
 * compared with exact text that follows the search pass by pass. Two tests build their expected
 * text by calling the game's own search code in this process. The last does so through shared
 * globals (position, settings, view, event list, trial counter), which must be set before the
 * column is chosen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board_setup.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_signature.h"
#include "player/search_view.h"
#include "recording_view.h"
#include "tool_run.h"

namespace {

using tool_test::ToolRun;

// Runs dropline-search with the arguments and the bytes as its standard input; its standard
// output is captured, or goes to the shell redirection given in place of that.
ToolRun run_tool(const std::vector<std::string>& args, const std::string& input,
                 const std::string& out_redirect = "") {
  // An empty out_redirect becomes nullopt, which asks for capture. With a redirection such as
  // ">&-" the text goes elsewhere, so those tests check the status and run.err and leave run.out
  // alone.
  return tool_test::run_tool(
      DROPLINE_SEARCH_BIN, args, input,
      out_redirect.empty() ? std::nullopt : std::optional<std::string>(out_redirect));
}

// Puts end after each row, the last included. Eight cells and "\n" make 9 bytes a line, which the
// offsets in bad_inputs() rely on.
std::string lines(std::initializer_list<const char*> rows, const char* end = "\n") {
  std::string text;
  for (const char* row : rows) text += std::string(row) + end;
  return text;
}

// Rows run from the top of the board to the bottom; '.' is an empty cell and '2' a piece of the
// computer, the side the tool searches for.
const std::string EMPTY_POSITION = lines({"........", "........", "........", "........",
                                          "........", "........", "........", "........"});
// Only column 5 has room: its top four cells are empty, and the other seven columns are full.
const std::string ONE_OPEN = lines({"22112.11", "11221.22", "22112.11", "11221.22", "22112211",
                                    "11221122", "22112211", "11221122"});

// One call the tool must refuse. what labels a failed check, and input is the whole of standard
// input, which may hold a NUL byte and so is a std::string.
struct BadInput {
  const char* what;
  std::vector<std::string> args;
  std::string input;
  const char* named;  // the message must name this
};

std::vector<BadInput> bad_inputs() {
  const std::string seven =
      lines({"........", "........", "........", "........", "........", "........", "........"});
  // Overwriting one byte keeps the line eight characters long, so the byte itself is at fault and
  // not the length. Offset 4 * 9 + 2 = 38 is character 2, counted from 0, of the fifth line.
  std::string nul = EMPTY_POSITION;
  nul[4 * 9 + 2] = '\0';  // line 5
  std::string high = EMPTY_POSITION;
  high[5 * 9 + 7] = '\xFF';  // line 6
  // In mid-line, so it cannot pass as half of a "\r\n" line end, which the tool accepts.
  std::string lone_cr = EMPTY_POSITION;
  lone_cr[1 * 9 + 3] = '\r';  // line 2
  // Seed 65536 is one past the 16-bit range, and twenty nines overflow 64 bits as well, so a
  // parser that wrapped round would take them for valid seeds. In quoted text a backslash is
  // doubled, which keeps a typed \x0A distinct from an escaped newline.
  return {
      {"empty input", {}, "", "line 1"},
      {"seven lines", {}, seven, "line 8"},
      {"nine lines", {}, EMPTY_POSITION + "........\n", "line 9"},
      {"extra empty line", {}, EMPTY_POSITION + "\n", "line 9"},
      {"short line",
       {},
       lines({"........", "........", ".......", "........", "........", "........", "........",
              "........"}),
       "line 3"},
      {"long line",
       {},
       lines({"........", "........", "........", ".........", "........", "........", "........",
              "........"}),
       "line 4"},
      {"other character",
       {},
       lines({"........", "...x....", "........", "........", "........", "........", "........",
              "........"}),
       "line 2"},
      {"NUL byte", {}, nul, "line 5"},
      {"non-UTF-8 byte", {}, high, "line 6"},
      {"carriage return inside a line", {}, lone_cr, "line 2"},
      {"piece above an empty cell",
       {},
       lines({"........", "........", "........", "........", "........", "..1.....", "........",
              "..2....."}),
       "line 6"},
      {"no open column",
       {},
       lines({"22112211", "11221122", "22112211", "11221122", "22112211", "11221122", "22112211",
              "11221122"}),
       "open column"},
      {"too much input", {}, std::string(5000, '.'), "too much input"},
      {"unknown option", {"--fast"}, EMPTY_POSITION, "--fast"},
      {"stray argument", {"slow"}, EMPTY_POSITION, "slow"},
      {"unknown mode", {"--mode", "medium"}, EMPTY_POSITION, "medium"},
      {"missing mode", {"--mode"}, EMPTY_POSITION, "--mode"},
      {"missing seed", {"--seed"}, EMPTY_POSITION, "--seed"},
      {"seed not a number", {"--seed", "abc"}, EMPTY_POSITION, "abc"},
      {"seed out of range", {"--seed", "65536"}, EMPTY_POSITION, "65536"},
      {"negative seed", {"--seed", "-1"}, EMPTY_POSITION, "-1"},
      {"seed with junk", {"--seed", "12x"}, EMPTY_POSITION, "12x"},
      {"empty seed", {"--seed", ""}, EMPTY_POSITION, "seed"},
      {"seed with a sign", {"--seed", "+1"}, EMPTY_POSITION, "+1"},
      {"seed with a space", {"--seed", " 1"}, EMPTY_POSITION, "' 1'"},
      {"seed far out of range", {"--seed", "99999999999999999999"}, EMPTY_POSITION, "9999"},
      // Bytes that would break the message's one line or reach the terminal come out escaped.
      {"newline in a mode", {"--mode", "fast\nslow"}, EMPTY_POSITION, "'fast\\x0Aslow'"},
      {"escape sequence in a mode", {"--mode", "\x1b[31mred"}, EMPTY_POSITION, "'\\x1B[31mred'"},
      {"newline in a seed", {"--seed", "1\n2"}, EMPTY_POSITION, "'1\\x0A2'"},
      {"carriage return in an option", {"--mode\rX"}, EMPTY_POSITION, "'--mode\\x0DX'"},
      {"non-UTF-8 bytes in an option", {"--\xff\xfe"}, EMPTY_POSITION, "'--\\xFF\\xFE'"},
      {"backslash in a mode", {"--mode", "a\\x0A"}, EMPTY_POSITION, "'a\\\\x0A'"},
      {"a very long option", {std::string(5000, 'y')}, EMPTY_POSITION, "yyyy..."},
  };
}

TEST(DroplineSearch, BadInputGetsOneLineOnStandardErrorAndStatusTwo) {
  for (const BadInput& bad : bad_inputs()) {
    const ToolRun run = run_tool(bad.args, bad.input);
    EXPECT_EQ(run.status, 2) << bad.what;
    EXPECT_EQ(run.out, "") << bad.what;
    EXPECT_NE(run.err.find(bad.named), std::string::npos) << bad.what << ": " << run.err;
    // Must stop here on empty text: find would give npos and size() - 1 would wrap round to the
    // same value, so the one-line check below would pass.
    ASSERT_FALSE(run.err.empty()) << bad.what;
    // The first newline being the last byte proves both that the line is ended and that there is
    // no second one.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << bad.what << ": one line";
    // Holds for the 5000-character option too, so the tool has to shorten what it quotes.
    EXPECT_LE(run.err.size(), 200u) << bad.what;
    // Leaves out the closing newline. A byte such as 0xFF fails the range whether char is signed
    // (-1) or unsigned (255).
    for (char c : run.err.substr(0, run.err.size() - 1)) {
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << bad.what << ": a raw byte in " << run.err;
    }
  }
}

// Leading zeros do not change the number: every spelling of a seed in range is taken.
TEST(DroplineSearch, SeedsWithLeadingZerosAreTheSameSeeds) {
  // The last pair pads 65535 to 13 digits, so a limit on the length of the text, in place of its
  // value, would show up here.
  const struct {
    const char* plain;
    const char* padded;
  } seeds[] = {{"0", "00000"},
               {"0", "000000"},
               {"7", "007"},
               {"65535", "065535"},
               {"65535", "0000000065535"}};
  for (const auto& seed : seeds) {
    const ToolRun plain = run_tool({"--seed", seed.plain}, EMPTY_POSITION);
    const ToolRun padded = run_tool({"--seed", seed.padded}, EMPTY_POSITION);
    ASSERT_EQ(padded.status, 0) << seed.padded << ": " << padded.err;
    EXPECT_EQ(padded.out, plain.out) << seed.padded;
  }
}

// An answer that could not be written is a fault: with standard output on a full disk or
// closed, the tool says so on standard error and ends with status 2, the help text included.
TEST(DroplineSearch, AnUnwrittenAnswerIsAFault) {
  // On Linux a write to /dev/full fails with "no space left", and ">&-" starts the tool with no
  // standard output at all.
  const struct {
    const char* what;
    const char* redirect;
  } outputs[] = {{"a full disk", "> /dev/full"}, {"closed", ">&-"}};
  const std::vector<std::string> commands[] = {{}, {"--mode", "slow"}, {"--help"}};
  for (const auto& output : outputs) {
    for (const std::vector<std::string>& args : commands) {
      const ToolRun run = run_tool(args, EMPTY_POSITION, output.redirect);
      const std::string what = std::string(output.what) + (args.empty() ? "" : " " + args[0]);
      EXPECT_EQ(run.status, 2) << what;
      // rfind with position 0 can match only at the start, so this tests for the prefix.
      EXPECT_EQ(run.err.rfind("dropline-search: ", 0), 0u) << what << ": " << run.err;
      EXPECT_NE(run.err.find("standard output"), std::string::npos) << what << ": " << run.err;
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": one line";
    }
  }
}

// A reader that has gone (the tool piped into a program that ended) is a failed write too, not
// a death by SIGPIPE: standard output is a pipe whose only reader was closed before the tool
// starts, so its first write finds no reader.
TEST(DroplineSearch, AClosedPipeIsAFailedWrite) {
  // The order matters. Opening a FIFO for writing blocks until it has a reader, so descriptor 3
  // opens it for both first, 4 then opens at once, and closing 3 leaves a pipe without a reader.
  // The exec puts the tool in the shell's place, so the status is the tool's own.
  const std::string into_closed_pipe =
      "d=$(mktemp -d) && mkfifo \"$d/f\" && exec 3<>\"$d/f\" 4>\"$d/f\" 3<&- && rm -r \"$d\" && "
      "exec \"$0\" \"$@\" >&4 4>&-";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"--help"}}) {
    // After -c and the script, sh takes the next argument as $0, here the tool's path, and the
    // rest as "$@".
    std::vector<std::string> call = {"-c", into_closed_pipe, DROPLINE_SEARCH_BIN};
    call.insert(call.end(), args.begin(), args.end());
    // Passes an empty redirection and not nullopt, because the script itself sends the tool's
    // output into the pipe.
    const ToolRun run = tool_test::run_tool("/bin/sh", call, EMPTY_POSITION, "");
    const std::string what = args.empty() ? "a search" : args[0];
    EXPECT_EQ(run.status, 2) << what << ": " << run.err;
    EXPECT_EQ(run.err.rfind("dropline-search: standard output", 0), 0u) << what << ": " << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": one line";
  }
}

// With one candidate there is nothing to compare, so the search ends before dropping a trial
// piece. Full columns keep the score -100.
TEST(DroplineSearch, SingleOpenColumnNeedsOnePass) {
  const ToolRun run = run_tool({}, ONE_OPEN);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "pass 2 count 1 best 512 candidates 5\n"
            "trials 0\n"
            "column 5\n"
            "scores -100 -100 -100 -100 -100 512 -100 -100\n");
  EXPECT_EQ(run.err, "");
}

// A pass line lists the candidates that enter that depth, with the best value so far. Column 3
// completes 222. and alone reaches 652, so pass 4 has one candidate and the search stops. The
// trials are 8 first pieces and 8 * 8 replies, 72 in all.
TEST(DroplineSearch, FastFindsTheImmediateFour) {
  const std::string expected =
      "pass 2 count 8 best 512 candidates 0 1 2 3 4 5 6 7\n"
      "score 0 depth 2 value 512\n"
      "score 1 depth 2 value 512\n"
      "score 2 depth 2 value 512\n"
      "score 3 depth 2 value 652\n"
      "score 4 depth 2 value 512\n"
      "score 5 depth 2 value 512\n"
      "score 6 depth 2 value 512\n"
      "score 7 depth 2 value 512\n"
      "pass 4 count 1 best 652 candidates 3\n"
      "trials 72\n"
      "column 3\n"
      "scores 512 512 512 652 512 512 512 512\n";
  const auto rows = {"........", "........", "........", "........",
                     "........", "........", "1.......", "222.11.."};
  // Line ends in "\n" or "\r\n", and the last line may have none.
  std::string no_last_end = lines(rows);
  no_last_end.pop_back();
  for (const std::string& input : {lines(rows), lines(rows, "\r\n"), no_last_end}) {
    const ToolRun run = run_tool({"--mode", "fast"}, input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected);
  }
}

// The computer's three in columns 2 to 4 can be completed at 1 or 5. Trials add up by depth: 72 at
// depth 2, then for two candidates 2 * (1 + 8 + 64 + 512) = 1170 at depth 4 and 2 * 37449 = 74898
// at depth 6, together 76140.
TEST(DroplineSearch, SlowScoresTwoEqualWinsAtDepthSix) {
  const ToolRun run = run_tool({"--mode", "slow", "--seed", "65535"},
                               lines({"........", "........", "........", "........", "........",
                                      "........", "........", "..222..."}));
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* line :
       {"pass 4 count 2 best 724 candidates 1 5\n", "pass 6 count 2 best 14220 candidates 1 5\n",
        "score 1 depth 6 value 877892\n", "score 5 depth 6 value 877892\n",
        "pass 8 count 2 best 877892 candidates 1 5\n", "trials 76140\n"}) {
    EXPECT_NE(run.out.find(line), std::string::npos) << line;
  }
  // The tie is left to the generator, so the test accepts either column but not both or neither.
  // The trailing newline ties the match to the column line.
  const bool one = run.out.find("column 1\n") != std::string::npos;
  const bool five = run.out.find("column 5\n") != std::string::npos;
  EXPECT_TRUE(one != five) << run.out;
  EXPECT_NE(run.out.find("scores 512 877893 512 512 512 877893 512 512\n"), std::string::npos);
}

// The second run names the mode, which shows that fast is the default. On an empty board all eight
// columns stay tied, so trials are 72 at depth 2 and 8 + 64 + 512 + 4096 = 4680 at depth 4, 4752
// in all.
TEST(DroplineSearch, SameSeedSameOutputAndTheSeedDecidesTies) {
  std::set<std::string> columns;
  for (const char* seed : {"0", "1", "2", "3", "4", "5", "6", "7"}) {
    const ToolRun first = run_tool({"--seed", seed}, EMPTY_POSITION);
    const ToolRun again = run_tool({"--seed", seed, "--mode", "fast"}, EMPTY_POSITION);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out.find("trials 4752\n"), std::string::npos);
    columns.insert(first.out.substr(first.out.find("column ")));
  }
  EXPECT_GT(columns.size(), 1u);
  // Pins the default seed at 1, on which the comparison with the in-process trace at the end
  // depends.
  EXPECT_EQ(run_tool({}, EMPTY_POSITION).out, run_tool({"--seed", "1"}, EMPTY_POSITION).out);
}

TEST(DroplineSearch, BenchPrintsTheSearchSignature) {
  // Empty input is refused for a search, so status 0 shows that --bench needs no position.
  const ToolRun run = run_tool({"--bench"}, "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The signature is worked out afresh in this process, so a deliberate change to the search needs
  // no new text here.
  const std::string expected = signature_text(search_signature()) + "\n";
  EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
  // One line per search of the signature, then the signature and the total time.
  size_t lines = 0;
  for (char c : run.out) lines += c == '\n';
  EXPECT_EQ(lines, static_cast<size_t>(SIGNATURE_RUN_COUNT) + 2);
}

TEST(DroplineSearch, HelpGoesToStandardOutput) {
  const ToolRun run = run_tool({"--help"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("usage"), std::string::npos);
  EXPECT_NE(run.out.find("--mode"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

// The tool's trace, in its own words, as the game's search shows it to a view that watches
// every trial piece: the tool must print the same, although its search takes the fast path.
std::string trace_seen_by_a_watching_view(const RowStrings& rows, int16_t mode, uint16_t seed) {
  set_position(rows);
  game_state.lookahead_mode = mode;
  game_state.debug_trace = 1;
  search_view = &recording_view;
  // The event list and the trial counter outlive a call; without clearing them the second mode's
  // trace would include the first's.
  recorded_events.clear();
  lookahead_trials = 0;
  // Seeded just before the choice, so that the tie-break draws from the same start as the tool's.
  seed_random(seed);
  const int16_t column = choose_column(COMPUTER);
  // Puts the quiet view and the trace flag back for later tests in this process. Position and mode
  // stay changed, but the next call sets both.
  search_view = &silent_search_view;
  game_state.debug_trace = 0;
  std::string text;
  // Only pass and score events have a line in the tool's output; other kinds are skipped.
  for (const ViewEvent& e : recorded_events) {
    if (e.kind == ViewEvent::PASS) {
      text += "pass " + std::to_string(e.depth) + " count " + std::to_string(e.count) + " best " +
              std::to_string(e.value) + " candidates";
      for (int c : e.candidates) text += " " + std::to_string(c);
      text += "\n";
    }
    if (e.kind == ViewEvent::SCORE) {
      text += "score " + std::to_string(e.column) + " depth " + std::to_string(e.depth) +
              " value " + std::to_string(e.value) + "\n";
    }
  }
  text += "trials " + std::to_string(lookahead_trials) + "\ncolumn " + std::to_string(column) +
          "\nscores";
  // Read after choose_column, which leaves the final scores in game_state.
  for (int32_t score : game_state.column_score) text += " " + std::to_string(score);
  return text + "\n";
}

TEST(DroplineSearch, PrintsWhatTheTraceShowsOnAFullMiddleGame) {
  const RowStrings rows = {"........", "........", "...1....", "...21...",
                           "..12221.", "..22112.", ".211122.", "11122121"};
  std::string input;
  for (std::string_view row : rows) input += std::string(row) + "\n";
  for (int16_t mode : {FAST_MODE, SLOW_MODE}) {
    // No --seed is given, so the tool uses its default of 1, the same seed the trace below is
    // built with.
    const ToolRun run = run_tool({"--mode", mode == SLOW_MODE ? "slow" : "fast"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, trace_seen_by_a_watching_view(rows, mode, 1)) << "mode " << mode;
  }
}

}  // namespace
