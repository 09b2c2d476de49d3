// Opening a run from the command line: a replay file that cannot be replayed is refused with
// one line naming the file and why, and status 2, before the game starts; a recording that
// could not be written whole ends with status 2.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/program_identity.h"
#include "platform/common/run_options.h"
#include "platform/common/run_session.h"
#include "platform/headless/headless.h"
#include "run_main.h"
#include "scratch_dir.h"
#include "tool_run.h"

namespace {

namespace run = platform::run;
namespace hl = platform::headless;

std::string run_text(const std::string& version, const std::string& search) {
  return "dropline-run 1\nversion " + version + "\nsearch " + search +
         "\ncalendar 1000000000\nargument D\np 320 175 0 5\n";
}

// Binary mode keeps the newlines as given, and the temporary stream closes at the end of the
// statement, so the file is complete when this returns.
void write(const tool_test::fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The run mode outlives a single test, so each test starts from a reset machine and TearDown stops
// whatever recording or replay it opened.
struct RunOptionsTest : ::testing::Test {
  tool_test::ScratchDir dir;
  void SetUp() override { hl::reset(); }
  void TearDown() override { run::stop(); }
  std::string path(const std::string& name, const std::string& text) {
    write(dir / name, text);
    return (dir / name).string();
  }
};

// One case: the error for `path` must contain every one of `words`.
struct Refusal {
  const char* what;
  std::string path;
  std::vector<std::string> words;
};

TEST_F(RunOptionsTest, AReplayFileThatCannotBeReplayedIsRefusedWithOneLineNamingIt) {
  // Only the version differs here, as the digest is this program's own; `other_search` below is
  // the reverse. Each case thus has a single reason to be refused.
  const std::string other_version = path("version.run", run_text("0.9", DROPLINE_SEARCH_DIGEST));
  const std::string other_search =
      path("search.run", run_text(DROPLINE_VERSION, "0000000000000000"));
  // Adjacent literals join with the macros, so these words follow the built version and digest. A
  // mismatch of either kind must name both the recorder and this program.
  const std::vector<std::string> both_programs = {
      "recorded by Dropline", "this is Dropline " DROPLINE_VERSION,
      "with search " DROPLINE_SEARCH_DIGEST, "cannot be replayed here"};
  const Refusal cases[] = {
      {"a missing file", (dir / "absent.run").string(), {"No such file"}},
      {"a folder", dir.path.string(), {"could not be read"}},
      {"an endless file", "/dev/zero", {"longer than 64 MiB"}},
      {"a damaged file",
       path("damaged.run", run_text(DROPLINE_VERSION, DROPLINE_SEARCH_DIGEST) + "p 640 1 0 1\n"),
       {"line 7: x 640 is out of range"}},
      {"not a run file", path("notes.txt", "Hello\n"), {"not a Dropline run file"}},
      {"another version", other_version, both_programs},
      {"another version, named", other_version, {"Dropline 0.9 with search"}},
      {"another search", other_search, both_programs},
      {"another search, named",
       other_search,
       {"Dropline " DROPLINE_VERSION " with search 0000000000000000"}},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    run::RunFile out;
    const std::string error = run::load_replay(c.path.c_str(), out);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the path and a colon.
    EXPECT_EQ(error.rfind(c.path + ": ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    for (const std::string& word : c.words) EXPECT_NE(error.find(word), std::string::npos) << error;
  }
}

TEST_F(RunOptionsTest, AFileOfThisProgramIsLoaded) {
  run::RunFile out;
  const std::string good = path("good.run", run_text(DROPLINE_VERSION, DROPLINE_SEARCH_DIGEST));
  // An empty string is how load_replay reports success.
  EXPECT_EQ(run::load_replay(good.c_str(), out), "");
  EXPECT_EQ(out.argument, "D");
  // One pointer line gives one entry, although it stands for five reads.
  ASSERT_EQ(out.pointer.size(), 1u);
}

// A command line as a process has it; the words live as long as it, as the options point into
// them.
struct CommandLine {
  std::vector<std::string> words;
  std::vector<char*> argv;
  int argc = 0;
  char** line = nullptr;

  // The program's name goes in before any pointer is taken, because an insertion can move the
  // strings. A copy of this struct would still point into the original's words.
  explicit CommandLine(std::vector<std::string> args) : words(std::move(args)) {
    words.insert(words.begin(), "dropline");
    for (std::string& w : words) argv.push_back(w.data());
    // As in a real process, a null pointer follows the last word and is not counted in argc.
    argv.push_back(nullptr);
    argc = static_cast<int>(words.size());
    line = argv.data();
  }
  // An empty optional lets the game start; a value is the status to exit with. The fixed time is
  // what a recording's header shows as its calendar.
  std::optional<int> open(run::Options& options) {
    return run::open_run(argc, line, options, 1767420000);
  }
  // Read after open, this gives the command line as open_run left it for the game.
  std::vector<std::string> game() const { return {line, line + argc}; }
};

struct Opening {
  std::vector<std::string> args;  // after the program's name
  std::vector<std::string> words;
};

// What open_run tells on standard error: the mistake in the options, or why the run could not
// start.
std::string refusal(const std::vector<std::string>& args) {
  CommandLine c(args);
  run::Options options;
  if (auto mistake = run::take_options(c.argc, c.line, options)) return *mistake;
  return run::start(options, c.argc, c.line, 1767420000);
}

TEST_F(RunOptionsTest, OpenRunRefusesWithStatusTwoAndStartsNothing) {
  const std::string other = path("other.run", run_text("0.9", DROPLINE_SEARCH_DIGEST));
  const std::string absent = (dir / "absent.run").string();
  const Opening cases[] = {
      {{"--replay", absent}, {absent + ": ", "No such file"}},
      {{"--replay", other}, {other + ": ", "Dropline 0.9", DROPLINE_VERSION}},
      {{"--replay", "/dev/zero"}, {"longer than 64 MiB"}},
      {{"--record", (dir / "no" / "such" / "folder.run").string()}, {"No such file"}},
      {{"--replay"}, {"--replay needs a file"}},
      {{"--record", "a.run", "--replay", other}, {"cannot be used together"}},
      {{"--fast"}, {"--fast goes with --replay"}},
      {{"--fast", "--record", "a.run"}, {"--fast goes with --replay"}},
  };
  for (const Opening& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
    run::Options options;
    // The temporary command line dies with this statement, so `options` must not be read
    // afterwards.
    EXPECT_EQ(CommandLine(c.args).open(options), 2);
    EXPECT_EQ(run::mode(), run::Mode::OFF);
    // open_run returns only a status, so the same arguments go through its two steps again on a
    // fresh command line to get the text.
    const std::string told = refusal(c.args);
    EXPECT_EQ(told.find('\n'), std::string::npos) << told;
    for (const std::string& word : c.words) EXPECT_NE(told.find(word), std::string::npos) << told;
    EXPECT_EQ(run::mode(), run::Mode::OFF);
  }
  EXPECT_FALSE(tool_test::fs::exists(dir / "a.run")) << "a refused command line writes nothing";
}

TEST_F(RunOptionsTest, AReplayTakesTheRecordedArgumentInPlaceOfTheGivenOnes) {
  const std::string good = path("good.run", run_text(DROPLINE_VERSION, DROPLINE_SEARCH_DIGEST));
  run::Options options;
  CommandLine c({"--replay", good, "X", "Y"});
  EXPECT_EQ(c.open(options), std::nullopt);
  EXPECT_EQ(run::mode(), run::Mode::REPLAY);
  // Five words went in and two remain: the options, X and Y are gone, and D comes from the file.
  EXPECT_EQ(c.game(), (std::vector<std::string>{"dropline", "D"}));
}

TEST_F(RunOptionsTest, ARecordingKeepsTheGameItsArgumentAndWritesItsHeaderAtOnce) {
  const std::string file = (dir / "rec.run").string();
  run::Options options;
  CommandLine c({"--record", file, "D"});
  EXPECT_EQ(c.open(options), std::nullopt);
  EXPECT_EQ(run::mode(), run::Mode::RECORD);
  EXPECT_EQ(c.game(), (std::vector<std::string>{"dropline", "D"}));
  run::RunFile header;
  // The recording is still open here, so a clean parse shows that the header reached the file
  // without waiting for a close.
  EXPECT_EQ(run::parse_run(tool_test::read_file(file), header), "");
  EXPECT_EQ(header.version, DROPLINE_VERSION);
  EXPECT_EQ(header.search, DROPLINE_SEARCH_DIGEST);
  EXPECT_EQ(header.calendar, 1767420000);
  EXPECT_EQ(header.argument, "D");
}

TEST_F(RunOptionsTest, ARecordingThatCannotBeWrittenWholeEndsWithStatusTwo) {
  run::Options options;
  // This device opens normally but fails every write for lack of space, so opening succeeds and
  // the failure shows only later.
  CommandLine c({"--record", "/dev/full"});
  ASSERT_EQ(c.open(options), std::nullopt);
  hl::click(190, 150);  // a move, then the script ends and asks to quit
  const int game = main_test::run_dropline();
  EXPECT_EQ(game, 0);
  // The game itself ended with 0; close_run replaces that with 2 because the recording failed.
  EXPECT_EQ(run::close_run(options, game), 2);
  EXPECT_TRUE(run::recording_failed());
}

}  // namespace
