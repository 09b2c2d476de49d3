// The speaker's worker (platform/common/speaker_worker) over a fake output on a clock of the
// test's own: when the output is opened and closed, what is told on standard error, and what
// is heard. Each case is a script of the program's tones and of what happens to the output;
// the worker's rounds are run as its thread runs them for an output it feeds (one 10 ms buffer
// a round while open, none while closed and nothing waits). The quit runs on a real thread.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/speaker_worker.h"

namespace {

using platform::SpeakerDriver;
using platform::SpeakerWorker;

constexpr int BUFFER = 480;  // 10 ms
constexpr uint64_t MS = 1000;

// The fake output and the world around it.
struct Fake {
  uint64_t now = 0;         // microseconds
  bool device = true;       // a device can be opened
  bool lose = false;        // the open output has stopped for good
  uint64_t open_takes = 0;  // how long an open blocks, in microseconds
  bool is_open = false;
  std::vector<std::string> log;  // each open, failed open and close, at its ms
  std::vector<std::string> told;
  std::vector<int16_t> heard;  // every sample written, in order
  SpeakerWorker* worker = nullptr;
};
Fake fake;

std::string at_ms(const char* what) {
  return std::string(what) + " " + std::to_string(fake.now / MS);
}

uint64_t fake_now() {
  return fake.now;
}
bool fake_open() {
  fake.now += fake.open_takes;
  fake.log.push_back(at_ms(fake.device ? "open" : "no open"));
  fake.is_open = fake.device;
  fake.lose = false;
  return fake.device;
}
void fake_write(int) {
  int16_t buffer[BUFFER];
  platform::speaker_render(*fake.worker, buffer, BUFFER);
  fake.heard.insert(fake.heard.end(), buffer, buffer + BUFFER);
}
bool fake_lost() {
  return fake.lose;
}
void fake_close() {
  fake.log.push_back(at_ms("close"));
  fake.is_open = false;
}
void fake_tell(const char* line) {
  fake.told.push_back(line);
}

const SpeakerDriver FED = {.now = fake_now,
                           .open = fake_open,
                           .write = fake_write,
                           .lost = fake_lost,
                           .close = fake_close,
                           .latency_ms = 30,
                           .tell = fake_tell};

enum class What {
  TONE,     // the program's tone change (hz 0: stop)
  GONE,     // the sound server goes away: the open output stops for good, no device opens
  BACK,     // the sound server is there again
  SLOW,     // from now on an open takes `hz` ms
  STOPPED,  // the whole program is stopped (SIGSTOP) for `hz` ms: its clock runs on
};

struct Event {
  int at_ms;
  What what;
  int hz = 0;
};

// A sound heard: its pitch, to within 5%, and its length.
struct Sound {
  int hz;
  int min_ms, max_ms;
};

struct Case {
  const char* name;
  std::vector<Event> script;
  int until_ms;
  std::vector<std::string> log;
  std::vector<std::string> told;  // the start of each line told
  std::vector<Sound> heard;
  bool behind_by_opening = false;  // the driver's choices
  bool closed_after_start_try = false;
};

void apply(SpeakerWorker& w, const Event& e) {
  switch (e.what) {
    case What::TONE:
      platform::speaker_change(w, static_cast<uint64_t>(e.at_ms) * MS, e.hz);
      break;
    case What::GONE:
      fake.device = false;
      fake.lose = fake.is_open;
      break;
    case What::BACK:
      fake.device = true;
      break;
    case What::SLOW:
      fake.open_takes = static_cast<uint64_t>(e.hz) * MS;
      break;
    case What::STOPPED:
      fake.now += static_cast<uint64_t>(e.hz) * MS;
      break;
  }
}

// Runs the script: each event at its time (one that falls while the worker is busy, in a slow
// open, is made then all the same, at its own time), a round every 10 ms while the output is
// open or a tone waits for it.
void run_script(SpeakerWorker& w, const Case& c) {
  size_t next = 0;
  const auto apply_due = [&] {
    while (next < c.script.size() && static_cast<uint64_t>(c.script[next].at_ms) * MS <= fake.now) {
      apply(w, c.script[next++]);
    }
  };
  apply_due();  // the world as the program starts
  platform::speaker_begin(w);
  while (fake.now < static_cast<uint64_t>(c.until_ms) * MS) {
    apply_due();
    if (w.open.load() || !platform::tone_queue_empty(w.queue)) platform::speaker_round(w);
    fake.now += 10 * MS;
  }
  platform::speaker_end(w);
}

// The runs of sound in what was written: each one's pitch (rising edges a second) and length.
std::vector<Sound> sounds(const std::vector<int16_t>& s) {
  std::vector<Sound> found;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    size_t end = i, rises = 0;
    for (; end < s.size() && s[end] != 0; ++end) rises += end > i && s[end] > 0 && s[end - 1] < 0;
    const int ms = static_cast<int>((end - i) * 1000 / platform::SPEAKER_RATE);
    const int hz = static_cast<int>(rises * platform::SPEAKER_RATE / (end - i));
    found.push_back({hz, ms, ms});
    i = end;
  }
  return found;
}

std::string shown(const std::vector<Sound>& heard) {
  std::string out;
  for (const Sound& s : heard)
    out += " " + std::to_string(s.hz) + " Hz " + std::to_string(s.min_ms) + " ms";
  return out.empty() ? " nothing" : out;
}

const Case CASES[] = {
    {"tried at start and closed after a second of silence; the first tone opens it again",
     {{3000, What::TONE, 1000}, {3040, What::TONE, 0}},
     5000,
     {"open 0", "close 990", "open 3000", "close 4060"},
     {},
     {{1000, 40, 40}}},
    {"an output closed after the try at start: the first tone opens it anew",
     {{500, What::TONE, 1000}, {540, What::TONE, 0}},
     2000,
     {"open 0", "close 0", "open 500", "close 1560"},
     {},
     {{1000, 40, 40}},
     false,
     true},
    {"the stop after a silent fall opens nothing",
     {{3000, What::TONE, 0}},
     4000,
     {"open 0", "close 990"},
     {},
     {}},
    {"a failed open: told once, tried again at a tone a second later, the recovery told",
     {{0, What::GONE},
      {500, What::TONE, 1000},  // under a second after the failure: dropped, nothing tried
      {540, What::TONE, 0},
      {1200, What::TONE, 1000},  // tried, fails again: not told again
      {1240, What::TONE, 0},
      {1500, What::BACK},
      {1800, What::TONE, 1500},  // the device is back, but the last try is not a second old
      {1840, What::TONE, 0},
      {2300, What::TONE, 1200},  // tried: it opens
      {2340, What::TONE, 0}},
     4000,
     {"no open 0", "no open 1200", "open 2300", "close 3360"},
     {"dropline: no audio device found", "dropline: the audio device is open again"},
     {{1200, 40, 40}}},
    {"a device lost mid-stream is closed; the tones find none until the server is back",
     {{200, What::TONE, 1000},
      {300, What::GONE},  // in the middle of the tone
      {400, What::TONE, 0},
      {500, What::TONE, 1500},
      {540, What::TONE, 0},
      {1600, What::BACK},
      {1700, What::TONE, 1200},
      {1740, What::TONE, 0}},
     3000,
     {"open 0", "close 300", "no open 500", "open 1700", "close 2760"},
     {"dropline: the audio device cannot be opened", "dropline: the audio device is open again"},
     {{1000, 80, 80}, {1200, 40, 40}}},
    {"a tone that ended while the output was opening for seconds is stale: not played late",
     {{1000, What::SLOW, 2000},
      {1500, What::TONE, 1000},  // opens the device, which takes 2 s
      {1540, What::TONE, 0},
      {1600, What::TONE, 1500},
      {1640, What::TONE, 0},
      {4000, What::TONE, 1200},
      {4040, What::TONE, 0}},
     6000,
     {"open 0", "close 990", "open 3500", "close 5060"},
     {},
     {{1200, 40, 40}}},
    {"a tone made while the output opens for 80 ms is heard whole",
     {{1000, What::SLOW, 80}, {1500, What::TONE, 1000}, {1540, What::TONE, 0}},
     3000,
     {"open 0", "close 990", "open 1580", "close 2620"},
     {},
     {{1000, 40, 40}}},
    {"an output behind by its opening: a tone made while it opened for 300 ms is heard whole",
     {{1000, What::SLOW, 300}, {1500, What::TONE, 1000}, {1540, What::TONE, 0}},
     3000,
     {"open 0", "close 990", "open 1800", "close 2860"},
     {},
     {{1000, 40, 40}},
     true},
    {"an output behind by its opening: a tone that ended during an opening of 2 s is stale",
     {{1000, What::SLOW, 2000},
      {1500, What::TONE, 1000},
      {1540, What::TONE, 0},
      {4000, What::TONE, 1200},
      {4040, What::TONE, 0}},
     6000,
     {"open 0", "close 990", "open 3500", "close 5060"},
     {},
     {{1200, 40, 40}},
     true},
    {"after the program was stopped for 5 s in a tone, the stale rest of it is not heard",
     {{200, What::TONE, 1000},
      {250, What::STOPPED, 5000},
      {5250, What::TONE, 0},
      {5300, What::TONE, 1500},
      {5340, What::TONE, 0}},
     7000,
     {"open 0", "close 6360"},
     {},
     {{1000, 40, 100}, {1500, 40, 40}}},
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class SpeakerScript : public testing::TestWithParam<Case> {};

TEST_P(SpeakerScript, OpensClosesTellsAndPlays) {
  const Case& c = GetParam();
  fake = Fake{};
  SpeakerDriver driver = FED;
  driver.behind_by_opening = c.behind_by_opening;
  driver.closed_after_start_try = c.closed_after_start_try;
  SpeakerWorker w(driver);
  fake.worker = &w;
  run_script(w, c);
  EXPECT_EQ(fake.log, c.log);
  ASSERT_EQ(fake.told.size(), c.told.size()) << testing::PrintToString(fake.told);
  for (size_t i = 0; i < c.told.size(); ++i)
    EXPECT_EQ(fake.told[i].rfind(c.told[i], 0), 0u) << fake.told[i];
  const std::vector<Sound> heard = sounds(fake.heard);
  ASSERT_EQ(heard.size(), c.heard.size()) << "heard:" << shown(heard);
  for (size_t i = 0; i < heard.size(); ++i) {
    EXPECT_NEAR(heard[i].hz, c.heard[i].hz, c.heard[i].hz / 20) << "sound " << i << shown(heard);
    EXPECT_GE(heard[i].min_ms, c.heard[i].min_ms) << "sound " << i << shown(heard);
    EXPECT_LE(heard[i].min_ms, c.heard[i].max_ms) << "sound " << i << shown(heard);
  }
}

// The case's name as a test name: its words joined, each begun in capitals.
std::string test_name(const testing::TestParamInfo<Case>& info) {
  std::string name;
  bool word_start = true;
  for (const char* p = info.param.name; *p != 0; ++p) {
    const bool alnum = std::isalnum(static_cast<unsigned char>(*p)) != 0;
    if (alnum) name += word_start ? static_cast<char>(std::toupper(*p)) : *p;
    word_start = !alnum;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Script, SpeakerScript, testing::ValuesIn(CASES), test_name);

// ---- the quit, on a real thread ----------------------------------------------------------

// An output with a thread of its own (the worker only waits while it is open) that hangs in
// its open or its close, as a sound system that does not answer, until it is let go.
struct Hang {
  std::mutex lock;
  std::condition_variable changed;
  bool in_open = false, in_close = false, let_go = false;
};
Hang hang;

void hang_here(bool hangs) {
  std::unique_lock<std::mutex> hold(hang.lock);
  hang.changed.wait(hold, [&] { return !hangs || hang.let_go; });
}
bool hanging_open() {
  hang_here(hang.in_open);
  return true;
}
bool never_lost() {
  return false;
}
void hanging_close() {
  hang_here(hang.in_close);
}

const SpeakerDriver THREADED = {.now = fake_now,
                                .open = hanging_open,
                                .lost = never_lost,
                                .close = hanging_close,
                                .latency_ms = 30,
                                .tell = fake_tell};

struct QuitCase {
  const char* name;
  bool in_open, in_close;
  bool tone_waiting;  // a change the output never takes: the worker gives it 150 ms
  int abandoned;      // 1: left behind; 0: not; -1: either (150 ms of 200 are the worker's)
};

TEST(SpeakerWorker, QuitWaitsAtMost200MsAndLeavesAHungOutputBehind) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  GTEST_SKIP() << "the browser build has one thread (its speaker is not this worker)";
#endif
  const QuitCase cases[] = {
      {"an output that answers", false, false, false, 0},
      {"a change the output never takes", false, false, true, -1},
      {"hung in its open", true, false, false, 1},
      {"hung in its close", false, true, false, 1},
  };
  for (const QuitCase& c : cases) {
    SCOPED_TRACE(c.name);
    fake = Fake{};
    {
      std::lock_guard<std::mutex> hold(hang.lock);
      hang.in_open = c.in_open;
      hang.in_close = c.in_close;
      hang.let_go = false;
    }
    auto* w = new SpeakerWorker(THREADED);
    platform::speaker_start(*w);
    // Started: the worker takes tones (from before its first open).
    for (int i = 0; i < 5000 && !w->taking.load(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (c.tone_waiting) {
      platform::speaker_change(*w, 0, 440);
      for (int i = 0; i < 5000 && !w->open.load(); ++i) {  // opened for it
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    const auto start = std::chrono::steady_clock::now();
    platform::speaker_quit(*w);
    const auto took = std::chrono::steady_clock::now() - start;
    if (c.abandoned >= 0) {
      EXPECT_EQ(w->abandoned, c.abandoned == 1);
    }
    // The limit, and room for the delays of a loaded machine.
    EXPECT_LT(took, std::chrono::milliseconds(platform::SPEAKER_QUIT_MS + 800));
    if (c.abandoned == 1) {
      EXPECT_GE(took, std::chrono::milliseconds(platform::SPEAKER_QUIT_MS));
    }
    if (c.tone_waiting) {
      EXPECT_GE(took, std::chrono::milliseconds(platform::SPEAKER_DRAIN_MS));
    }
    // A worker left behind finishes once its output answers; then it may go (it touches
    // nothing of its own after it let go of its lock).
    {
      std::lock_guard<std::mutex> hold(hang.lock);
      hang.let_go = true;
    }
    hang.changed.notify_all();
    std::unique_lock<std::mutex> hold(w->lock);
    ASSERT_TRUE(w->wake.wait_for(hold, std::chrono::seconds(10), [&] { return w->finished; }));
    hold.unlock();
    delete w;
  }
}

}  // namespace
