// Recording a whole run on the headless machine and replaying it: the replay comes to the same
// end, a fault planted in the recording is caught at the read where it first shows, a recording
// cut short replays as far as it goes, and the file holds what was recorded up to the last wait
// while the run is still going.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board.h"
#include "core/game_state.h"
#include "input/buttons.h"
#include "platform/common/run_options.h"
#include "platform/common/run_session.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "run_main.h"
#include "scratch_dir.h"
#include "scripted_run.h"
#include "tool_run.h"

namespace {

namespace run = platform::run;
namespace hl = platform::headless;
using Act = std::function<bool()>;

int tally_sum() {
  return game_state.tally[0] + game_state.tally[1] + game_state.tally[2];
}

Act press(int16_t command) {
  return [command] {
    hl::click(menu_buttons[command].x + 5, 340);
    return true;
  };
}

// The first open column from the left, move after move, until the game in play has ended.
Act play_to_the_end() {
  auto from = std::make_shared<int>(-1);
  return [from] {
    if (*from < 0) *from = tally_sum();
    if (tally_sum() != *from) return true;
    for (int16_t c = 0; c < COLUMNS; ++c) {
      if (board.cells[c][0].owner == EMPTY) {
        hl::click(50 * c + 40, 150);
        return false;
      }
    }
    return true;
  };
}

Act play_moves(int moves) {
  auto left = std::make_shared<int>(moves);
  return [left] {
    if (*left == 0) return true;
    --*left;
    hl::click(50 * (3 + *left % 2) + 40, 150);
    return false;
  };
}

Act act(std::function<void()> what) {
  return [what] {
    what();
    return true;
  };
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<uint64_t> fields(const std::string& line) {
  std::istringstream in(line.substr(line.find(' ') + 1));
  std::vector<uint64_t> out;
  for (uint64_t v; in >> v;) out.push_back(v);
  return out;
}

size_t count_lines(const std::string& text, const std::string& start) {
  size_t n = 0;
  for (const std::string& line : lines_of(text)) n += line.rfind(start, 0) == 0;
  return n;
}

struct Recorded {
  std::string text;
  run::Verdict verdict;
  int status = -1;
};

struct RunSessionTest : ::testing::Test {
  tool_test::ScratchDir dir;
  void SetUp() override { hl::reset(); }
  void TearDown() override {
    run::stop();
    hl::reset();
  }

  // A whole run with the recorder on, played by the acts.
  Recorded record(std::vector<Act> acts, const char* argument = nullptr) {
    hl::reset();
    ScriptedRun scripted;
    scripted.acts = std::move(acts);
    hl::on_script_end([&scripted] { scripted.step(); });
    const std::string file = (dir / "recorded.run").string();
    std::FILE* f = std::fopen(file.c_str(), "wb");
    EXPECT_NE(f, nullptr) << file;
    run::begin_recording(f, platform::calendar_seconds(), argument);
    Recorded r;
    r.status = run::finish(main_test::run_dropline(
        argument != nullptr ? std::vector<std::string>{argument} : std::vector<std::string>{}));
    hl::on_script_end(nullptr);
    EXPECT_FALSE(run::recording_failed());
    EXPECT_EQ(scripted.next, scripted.acts.size()) << "the run ended before its last act";
    r.verdict = run::verdict();
    r.text = tool_test::read_file(file);
    return r;
  }

  // The run file's text replayed on a fresh machine.
  run::Verdict replay(const std::string& text) {
    const std::string file = (dir / "replayed.run").string();
    std::ofstream(file, std::ios::binary) << text;
    hl::reset();
    hl::quit_when_script_ends(false);
    run::RunFile recorded;
    const std::string error = run::load_replay(file.c_str(), recorded);
    EXPECT_EQ(error, "");
    std::vector<std::string> args;
    if (recorded.has_argument) args.push_back(recorded.argument);
    run::begin_replay(std::move(recorded));
    run::finish(main_test::run_dropline(args));
    return run::verdict();
  }
};

// Two games with sound and a key, the sound turned off, and a quit request in the second.
std::vector<Act> two_games() {
  return {play_to_the_end(),
          act([] { hl::idle(1500); }),
          act([] { hl::script_key('x'); }),
          press(CMD_SOUND),  // the wait after a game takes the key waiting
          play_moves(2),
          act([] {
            hl::request_quit();
            hl::idle(1);
          })};
}

TEST_F(RunSessionTest, AReplayOfARecordedRunComesToTheSameEnd) {
  const Recorded rec = record(two_games(), "D");
  ASSERT_EQ(rec.status, 0);
  // The run has every kind of line: presses, fall tones, the key, a calendar read, the quit.
  EXPECT_GE(count_lines(rec.text, "p "), 10u);
  EXPECT_GE(count_lines(rec.text, "t "), 10u);
  EXPECT_NE(rec.text.find(" 1900\n"), std::string::npos) << "a fall with sound";
  EXPECT_EQ(count_lines(rec.text, "k "), 1u);
  EXPECT_GE(count_lines(rec.text, "c "), 1u) << "the second game's start reads the calendar";
  EXPECT_EQ(count_lines(rec.text, "q "), 1u);
  EXPECT_EQ(count_lines(rec.text, "argument D"), 1u);
  EXPECT_EQ(rec.verdict.end.score[0] + rec.verdict.end.score[1] + rec.verdict.end.score[2], 1u);

  const run::Verdict v = replay(rec.text);
  EXPECT_TRUE(v.replayed);
  EXPECT_TRUE(v.matches) << v.difference;
  EXPECT_FALSE(v.cut_short);
  EXPECT_EQ(v.reads, rec.verdict.reads);
  EXPECT_EQ(v.pointer_reads, rec.verdict.pointer_reads);
  EXPECT_EQ(v.run_ms, rec.verdict.run_ms);
  EXPECT_EQ(v.tone_changes, rec.verdict.tone_changes);
  EXPECT_EQ(v.end.status, rec.verdict.end.status);
  EXPECT_TRUE(std::equal(v.end.score, v.end.score + 3, rec.verdict.end.score));
  EXPECT_EQ(v.end.frame, rec.verdict.end.frame);
  EXPECT_EQ(v.end.tones, rec.verdict.end.tones);
  EXPECT_EQ(run::verdict_text(v).rfind("the replay matches the recorded run (", 0), 0u);

  run::RunFile file;
  ASSERT_EQ(run::parse_run(rec.text, file), "");
  EXPECT_EQ(file.end.frame, rec.verdict.end.frame) << "the end line holds what the run came to";
  EXPECT_EQ(file.end.tones, rec.verdict.end.tones);
}

struct Fault {
  const char* what;
  // Edits the recording's lines; gives back the start of the difference the replay must tell.
  std::function<std::string(std::vector<std::string>&)> plant;
};

// The index of the first line at or after `from` that starts with `start` and whose numbers
// pass `wanted`.
size_t find_line(const std::vector<std::string>& lines, const std::string& start, size_t from,
                 std::function<bool(const std::vector<uint64_t>&)> wanted) {
  for (size_t i = from; i < lines.size(); ++i) {
    if (lines[i].rfind(start, 0) == 0 && wanted(fields(lines[i]))) return i;
  }
  throw std::runtime_error("the recording has no line '" + start + "...' for the fault");
}

std::string numbers(const std::vector<uint64_t>& values) {
  std::string text;
  for (const uint64_t v : values) text += " " + std::to_string(v);
  return text;
}

// A press on the board moved onto the next column: the picture differs at the first frame
// change the recording has after it.
std::string move_a_press(std::vector<std::string>& lines) {
  const size_t i = find_line(lines, "p ", 0, [](const auto& p) { return p[2] != 0 && p[1] < 300; });
  std::vector<uint64_t> p = fields(lines[i]);
  p[0] = p[0] < 300 ? p[0] + 50 : p[0] - 50;
  lines[i] = "p" + numbers(p);
  const uint64_t read =
      fields(lines[find_line(lines, "f ", i + 1, [](const auto&) { return true; })])[0];
  return "at read " + std::to_string(read) + " the frame's digest is ";
}

// The first tone of a fall a hertz higher than the program plays it.
std::string shift_a_tone(std::vector<std::string>& lines) {
  const size_t i = find_line(lines, "t ", 0, [](const auto& t) { return t[2] >= 1000; });
  std::vector<uint64_t> t = fields(lines[i]);
  ++t[2];
  lines[i] = "t" + numbers(t);
  return "at read " + std::to_string(t[0]) + " the tone became " + std::to_string(t[2] - 1) +
         " Hz at " + std::to_string(t[1]) + " ms where the recorded run had " +
         std::to_string(t[2]) + " Hz at " + std::to_string(t[1]) + " ms (read " +
         std::to_string(t[0]) + ")";
}

TEST_F(RunSessionTest, AFaultPlantedInTheRecordingIsCaughtAtTheReadWhereItFirstShows) {
  const Recorded rec = record(two_games());
  const Fault faults[] = {
      {"a press moved onto another column", move_a_press},
      {"a tone mark a hertz off", shift_a_tone},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    std::vector<std::string> lines = lines_of(rec.text);
    const std::string expected = f.plant(lines);
    const run::Verdict v = replay(joined(lines));
    EXPECT_FALSE(v.matches);
    EXPECT_FALSE(v.cut_short);
    EXPECT_EQ(v.difference.rfind(expected, 0), 0u) << v.difference;
    EXPECT_EQ(run::verdict_text(v), "the replay differs from the recorded run: " + v.difference);
  }
}

TEST_F(RunSessionTest, ARecordingCutShortReplaysAsFarAsItGoes) {
  const Recorded rec = record(two_games());
  const std::vector<std::string> lines = lines_of(rec.text);
  for (const size_t eighths : {1, 4, 7}) {
    const std::vector<std::string> kept(lines.begin(), lines.begin() + lines.size() * eighths / 8);
    SCOPED_TRACE(kept.back());
    uint64_t pointer_reads = 0;
    for (const std::string& line : kept) {
      if (line.rfind("p ", 0) == 0) pointer_reads += fields(line)[3];
    }
    const run::Verdict v = replay(joined(kept));
    EXPECT_TRUE(v.matches) << v.difference;
    EXPECT_TRUE(v.cut_short);
    EXPECT_GE(v.pointer_reads, pointer_reads) << "the replay takes every recorded read";
    EXPECT_NE(run::verdict_text(v).find("as far as it goes"), std::string::npos);
  }
}

// What a killed recorder leaves: the file, read while the run goes on, holds every line up to
// the last wait, and those lines begin the finished file.
TEST_F(RunSessionTest, TheFileHoldsTheRunUpToTheLastWaitWhileItGoesOn) {
  const std::string file = (dir / "recorded.run").string();
  std::string during;
  size_t tones_before_last_wait = 0;
  auto look = act([&] {
    during = tool_test::read_file(file);
    tones_before_last_wait = static_cast<size_t>(
        std::count_if(hl::tones().begin(), hl::tones().end(),
                      [](const hl::Tone& t) { return t.at_ms < hl::now_ms(); }));
  });
  const Recorded rec = record({play_moves(3), look, play_moves(1), press(CMD_QUIT)});
  run::RunFile cut;
  ASSERT_EQ(run::parse_run(during, cut), "") << "every line whole";
  EXPECT_FALSE(cut.ended);
  EXPECT_GE(tones_before_last_wait, 20u);
  EXPECT_GE(cut.tones.size(), tones_before_last_wait);
  EXPECT_EQ(rec.text.rfind(during, 0), 0u) << "the finished file goes on from it";
  EXPECT_LT(during.size(), rec.text.size());
}

}  // namespace
