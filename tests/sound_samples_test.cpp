// Whole games' sound, to the sample. Scripted games run on the headless machine; every tone
// change it logs, at its virtual time, goes through the tone timeline and the square wave the
// desktop speaker plays with, as its device would ask for them (48 kHz, 10 ms buffers, on time),
// into one stream of samples. The tone analysis the recorded-sound tests use then measures the
// stream, and each run is held against what the game must sound: per row passed 1900 - 100 r Hz
// for 40 ms and 100 Hz for 30 ms, the fanfare's 14 steps of 40 ms with 100 Hz for 40 ms after
// each, and silence between effects and wherever SOUND is off. Only when each effect begins is
// taken from the log: the player's pace and the computer's thinking set that, nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/four.h"
#include "core/game_state.h"
#include "input/buttons.h"
#include "platform/common/square_wave.h"
#include "platform/common/tone_queue.h"
#include "platform/common/tone_timeline.h"
#include "platform/headless/headless.h"
#include "run_main.h"
#include "scripted_run.h"
#include "sound/tone_analysis.h"

namespace {

namespace hl = platform::headless;

// The desktop speaker's device: 48 kHz in buffers of 10 ms, a fixed 30 ms behind the program.
constexpr int RATE = 48000;
constexpr int BUFFER = 480;
constexpr uint64_t LATENCY_MS = 30;
constexpr uint64_t CLOCK_RATE = 1000000000;  // clock counts a second, as the desktop's
constexpr uint64_t NS_PER_MS = 1000000;
// The program's time 0 on the device's clock: the stream starts a second into the clock.
constexpr uint64_t ORIGIN = CLOCK_RATE;
constexpr int SAMPLES_PER_MS = RATE / 1000;
// A measured frequency is within this share of the tone's.
constexpr double PITCH_SHARE = 0.002;

// One tone of an effect: a pitch (0: silence) held for a time.
struct Tone {
  int hz;
  int ms;
};
using Effect = std::vector<Tone>;

// A fall to the landing row: 100 Hz while the first cell is drawn (no time on the virtual
// clock), then per row passed the row's tone for 40 ms and 100 Hz for 30 ms.
Effect fall(int landing_row) {
  Effect e{{100, 0}};
  for (int r = 0; r < landing_row; ++r) {
    e.push_back({1900 - 100 * r, 40});
    e.push_back({100, 30});
  }
  return e;
}

// 100 x i Hz for 40 ms, then 100 Hz for 40 ms, for i from 1 to 14.
Effect fanfare() {
  Effect e;
  for (int i = 1; i <= 14; ++i) {
    e.push_back({100 * i, 40});
    e.push_back({100, 40});
  }
  return e;
}

// ---- the stream ------------------------------------------------------------------------------

// The log's tone changes through the timeline and the wave, a buffer at a time, each buffer
// asked for once every change made before it is queued; until `end_ms` of program time.
std::vector<int16_t> render(const std::vector<hl::Tone>& log, uint64_t end_ms) {
  platform::ToneTimeline timeline = platform::make_timeline(RATE, CLOCK_RATE, LATENCY_MS);
  platform::SquareWave wave;
  auto queue = std::make_unique<platform::ToneQueue>();
  const size_t buffers = static_cast<size_t>(end_ms / 10 + 1);
  std::vector<int16_t> out(buffers * BUFFER);
  size_t next = 0;
  for (size_t k = 0; k < buffers; ++k) {
    const uint64_t now = ORIGIN + LATENCY_MS * NS_PER_MS + k * 10 * NS_PER_MS;
    for (; next < log.size() && ORIGIN + log[next].at_ms * NS_PER_MS <= now; ++next) {
      platform::tone_queue_push(*queue, {ORIGIN + log[next].at_ms * NS_PER_MS, log[next].hz});
    }
    platform::render_tones(timeline, wave, *queue, out.data() + k * BUFFER, BUFFER, now);
  }
  return out;
}

// Where each sounding effect begins: a change to a pitch after a stop, or the first change.
std::vector<uint64_t> onsets(const std::vector<hl::Tone>& log) {
  std::vector<uint64_t> out;
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].hz != 0 && (i == 0 || log[i - 1].hz == 0)) out.push_back(log[i].at_ms);
  }
  return out;
}

// ---- what the stream must hold ---------------------------------------------------------------

struct Span {
  double begin, end;  // samples
  int hz;
};

// Appends a tone, carrying on the span before it when the pitch is the same.
void append(std::vector<Span>& spans, int hz, double begin, double end) {
  if (end <= begin) return;
  if (!spans.empty() && spans.back().hz == hz && spans.back().end == begin) {
    spans.back().end = end;
    return;
  }
  spans.push_back({begin, end, hz});
}

// The effects laid out from their onsets, silence between them and to the end. Empty when an
// effect would begin before the one before it has ended.
std::vector<Span> expected_spans(const std::vector<Effect>& effects,
                                 const std::vector<uint64_t>& starts, size_t samples) {
  std::vector<Span> spans;
  double at = 0;
  for (size_t k = 0; k < effects.size(); ++k) {
    const double begin = static_cast<double>(starts[k] * SAMPLES_PER_MS);
    if (begin < at) return {};
    append(spans, 0, at, begin);
    at = begin;
    for (const Tone& t : effects[k]) {
      append(spans, t.hz, at, at + t.ms * SAMPLES_PER_MS);
      at += t.ms * SAMPLES_PER_MS;
    }
  }
  append(spans, 0, at, static_cast<double>(samples));
  return spans;
}

struct Comparison {
  int tones = 0;            // sounding runs checked
  double largest_diff = 0;  // samples, at either end of a run
  std::string first_fault;  // empty when every run matches
};

std::string describe(size_t i, const tone_analysis::Run& run, const Span& want) {
  char text[200];
  std::snprintf(text, sizeof text,
                "run %zu: %.1f Hz over samples %.1f to %.1f; %d Hz over %.0f to %.0f expected", i,
                run.hz, run.begin, run.end, want.hz, want.begin, want.end);
  return text;
}

bool pitch_matches(double measured, int hz) {
  if (hz == 0) return measured == 0;
  return std::abs(measured - hz) <= PITCH_SHARE * hz;
}

Comparison compare(const std::vector<tone_analysis::Run>& runs, const std::vector<Span>& spans,
                   double tolerance) {
  Comparison c;
  for (size_t i = 0; i < std::min(runs.size(), spans.size()); ++i) {
    const double diff =
        std::max(std::abs(runs[i].begin - spans[i].begin), std::abs(runs[i].end - spans[i].end));
    c.largest_diff = std::max(c.largest_diff, diff);
    c.tones += spans[i].hz != 0;
    const bool fits = diff <= tolerance && pitch_matches(runs[i].hz, spans[i].hz);
    if (!fits && c.first_fault.empty()) c.first_fault = describe(i, runs[i], spans[i]);
  }
  if (runs.size() != spans.size() && c.first_fault.empty()) {
    c.first_fault = std::to_string(runs.size()) + " runs measured, " +
                    std::to_string(spans.size()) + " expected";
  }
  return c;
}

// ---- the scripted games ----------------------------------------------------------------------

int tally_sum() {
  return game_state.tally[0] + game_state.tally[1] + game_state.tally[2];
}

// Watches the game as the script goes and notes the effects it must sound: each piece fallen
// since the last look (the player's before the computer's), the fanfare of each game played
// out, and the fanfares of the idle effect while it waits after a game. Sound on or off is
// read at the look: SOUND is pressed only at a look, and taken before the next piece falls.
struct Listener {
  int16_t seen[COLUMNS][ROWS] = {};
  int tally = 0;
  std::vector<Effect> effects;
  std::set<int> rows_heard;
  int games = 0;
  int idle_fanfares = 0;

  void look() {
    if (board_was_reset()) std::fill(&seen[0][0], &seen[0][0] + COLUMNS * ROWS, EMPTY);
    for (int16_t owner : {HUMAN, COMPUTER}) note_falls(owner);
    if (tally_sum() != tally) {
      tally = tally_sum();
      ++games;
      if (game_state.sound_on) effects.push_back(fanfare());
    }
  }

  bool board_was_reset() const {
    for (int c = 0; c < COLUMNS; ++c)
      for (int r = 0; r < ROWS; ++r)
        if (seen[c][r] != EMPTY && board.cells[c][r].owner == EMPTY) return true;
    return false;
  }

  void note_falls(int16_t owner) {
    for (int c = 0; c < COLUMNS; ++c) {
      for (int r = 0; r < ROWS; ++r) {
        if (seen[c][r] != EMPTY || board.cells[c][r].owner != owner) continue;
        seen[c][r] = owner;
        if (!game_state.sound_on) continue;
        effects.push_back(fall(r));
        rows_heard.insert(r);
      }
    }
  }

  // The wait after a game: the fanfares its idle effect played (which of its effects plays one
  // is left to chance), found in the log by the stop each leaves, heard or not; each heard one
  // must sound as every fanfare does.
  size_t idle_from = 0;  // the log's length when the wait began
  void idle_begins() { idle_from = hl::tones().size(); }
  void idle_ends() {
    const std::vector<hl::Tone>& log = hl::tones();
    for (size_t i = idle_from; i < log.size(); ++i) {
      if (log[i].hz != 0) continue;
      ++idle_fanfares;
      if (game_state.sound_on) effects.push_back(fanfare());
    }
  }
};

using Act = std::function<bool()>;

// Every act looks at the game first.
Act heard(Listener& l, Act act) {
  return [&l, act] {
    l.look();
    return act();
  };
}

void press_button(int16_t command) {
  hl::click(menu_buttons[command].x + 5, 340);
}

Act press(int16_t command) {
  return [command] {
    press_button(command);
    return true;
  };
}

bool column_full(int c) {
  return board.cells[c][0].owner != EMPTY;
}

// A column where a piece completes a four: first the player's own, then the computer's, which
// the player blocks; -1 when there is none.
int urgent_column() {
  const Cells landing = landing_cells(board.pieces[HUMAN] | board.pieces[COMPUTER]);
  for (int16_t owner : {HUMAN, COMPUTER}) {
    const Cells wins = cells_completing_four(board.pieces[owner], landing, ~Cells{0});
    if (wins != 0) return column_of_bit(__builtin_ctzll(wins));
  }
  return -1;
}

// The next column to play: one that wins or blocks a four, else the leftmost open one, so that
// the first column fills to the top before the game ends.
int next_column() {
  const int urgent = urgent_column();
  if (urgent >= 0) return urgent;
  for (int c = 0; c < COLUMNS; ++c)
    if (!column_full(c)) return c;
  return -1;
}

// Plays until the game has ended; when asked, one press on the first column once it is full,
// which must fall and sound nothing.
Act play_to_the_end(bool* full_column_pressed = nullptr) {
  auto from = std::make_shared<int>(-1);
  return [from, full_column_pressed] {
    if (*from < 0) *from = tally_sum();
    if (tally_sum() != *from) return true;
    if (full_column_pressed && !*full_column_pressed && column_full(0)) {
      *full_column_pressed = true;
      hl::click(40, 150);
      return false;
    }
    const int c = next_column();
    if (c < 0) return true;
    hl::click(50 * c + 40, 150);
    return false;
  };
}

// A few moves of the game in play, then on with the next act.
Act play_moves(int moves) {
  auto left = std::make_shared<int>(moves);
  auto play = play_to_the_end();
  return [left, play] { return (*left)-- <= 0 || play(); };
}

// The wait after a game: `reads` polls with no button down, while the idle effect runs.
Act wait_idle(Listener& l, int reads) {
  auto step = std::make_shared<int>(0);
  return [&l, reads, step] {
    if ((*step)++ == 0) {
      l.idle_begins();
      hl::idle(reads);
      return false;
    }
    l.idle_ends();
    return true;
  };
}

struct SoundSamplesTest : ::testing::Test {
  Listener listener;
  ScriptedRun scripted;

  void SetUp() override { hl::reset(); }

  void add(Act act) { scripted.acts.push_back(heard(listener, act)); }

  void run() {
    hl::on_script_end([this] { scripted.step(); });
    ASSERT_EQ(main_test::run_dropline(), 0);
    hl::on_script_end(nullptr);
    ASSERT_EQ(scripted.next, scripted.acts.size()) << "the script did not run to its end";
  }

  // Renders the run's tones and measures them against the effects the listener noted.
  Comparison check_stream() {
    const std::vector<hl::Tone>& log = hl::tones();
    const uint64_t end_ms = (log.empty() ? 0 : log.back().at_ms) + 500;
    const std::vector<int16_t> samples = render(log, end_ms);
    const std::vector<uint64_t> starts = onsets(log);
    Comparison c;
    if (starts.size() != listener.effects.size()) {
      c.first_fault = std::to_string(starts.size()) + " effects sounded, " +
                      std::to_string(listener.effects.size()) + " expected";
      return c;
    }
    const std::vector<Span> spans = expected_spans(listener.effects, starts, samples.size());
    if (spans.empty()) {
      c.first_fault = "an effect began before the one before it had ended";
      return c;
    }
    return compare(tone_analysis::analyse(samples, RATE), spans, 1.0);
  }

  void report(const Comparison& c) {
    EXPECT_EQ(c.first_fault, "");
    std::printf(
        "sound samples: %d games, %zu effects heard (%d fanfares of the idle effect, "
        "heard or not), %d tones checked, largest difference %.3f samples\n",
        listener.games, listener.effects.size(), listener.idle_fanfares, c.tones, c.largest_diff);
  }
};

}  // namespace

// SLOW; every fall heard, to every row; a press on a full column; the fanfare at the end and
// again from the idle effect while the program waits.
TEST_F(SoundSamplesTest, ASlowGameAFullColumnAndTheIdleFanfare) {
  bool full_column_pressed = false;
  add(press(CMD_SLOW));
  add(play_to_the_end(&full_column_pressed));
  add(wait_idle(listener, 602 * 1000));
  add(press(CMD_QUIT));
  run();
  EXPECT_EQ(game_state.lookahead_mode, SLOW_MODE);
  EXPECT_TRUE(full_column_pressed);
  EXPECT_EQ(listener.rows_heard, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_GE(listener.idle_fanfares, 1) << "the idle effect played no fanfare";
  report(check_stream());
}

// FAST; SOUND off a few moves into a game: its later falls, its fanfare and the idle effect's
// fanfares are silent (the stream holds nothing of them); SOUND on again starts a game that is
// heard throughout.
TEST_F(SoundSamplesTest, FastGamesWithSoundSwitchedOffAndOn) {
  add(play_moves(3));
  add(press(CMD_SOUND));
  add(play_to_the_end());
  add(wait_idle(listener, 602 * 1000));
  add(press(CMD_SOUND));
  add(play_to_the_end());
  add(press(CMD_QUIT));
  run();
  EXPECT_EQ(game_state.lookahead_mode, FAST_MODE);
  EXPECT_EQ(listener.games, 2);
  EXPECT_GE(listener.idle_fanfares, 1) << "the idle effect played no fanfare, silent or not";
  report(check_stream());
}
