// Records the golden runs: the game itself played on the headless machine by a scripted player
// that looks at the board whenever the game waits for it, with the recorder on, so that every
// line of each file is what the program read and did. The same program with the same
// scenarios writes the same files byte for byte; a deliberate change to the game re-records
// them with
//
//   dropline-record-golden tests/golden
//
// and one name or more after the folder records only those.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/four.h"
#include "core/game_state.h"
#include "input/buttons.h"
#include "platform/common/run_session.h"
#include "platform/headless/headless.h"
#include "shell/entry.h"

namespace {

namespace hl = platform::headless;

using Act = std::function<bool()>;  // true: done; it may add pointer steps for the game to take

// ---- the player's choice of column ----------------------------------------------------------

// How far the player looks ahead: far enough to hold the computer off.
constexpr int LOOK_AHEAD = 5;

Cells column_cells(int c) {
  return Cells{0xFF} << (8 * c);
}

// The landing cell of each column (0 when full).
Cells landing_in(int c) {
  return landing_cells(board.pieces[HUMAN] | board.pieces[COMPUTER]) & column_cells(c);
}

// The value of the position for `side` to move, looking `depth` moves ahead: 1 when it can
// force a four, -1 when the other side can, 0 otherwise (the board's own four test).
int value(Cells mine, Cells theirs, int depth) {
  const Cells landing = landing_cells(mine | theirs);
  if (landing == 0 || depth == 0) return 0;
  int best = -1;
  for (Cells open = landing; open != 0; open &= open - 1) {
    const Cells cell = open & (0 - open);
    if (four_starts(mine | cell) != 0) return 1;
    best = std::max(best, -value(theirs, mine | cell, depth - 1));
    if (best == 1) break;
  }
  return best;
}

// The player's column: among those of the best value a few moves ahead, the first in the
// order that `seed` and the turn give (seed 0: the centre first). A seed from DRAWING_SEEDS
// on plays for a draw: it never completes a four of its own while it has another move.
constexpr unsigned DRAWING_SEEDS = 10000;

int16_t choose(unsigned seed, unsigned turn) {
  const int own_four = seed >= DRAWING_SEEDS ? -3 : 2;
  static constexpr int16_t CENTRE_FIRST[COLUMNS] = {3, 4, 2, 5, 1, 6, 0, 7};
  uint32_t h = (seed * 2654435761u) ^ (turn * 0x9e3779b9u);
  h = (h ^ (h >> 15)) * 0x85ebca6bu;
  const unsigned shift = seed == 0 ? 0 : (h ^ (h >> 13)) % COLUMNS;
  const Cells mine = board.pieces[HUMAN], theirs = board.pieces[COMPUTER];
  int16_t chosen = -1;
  int best = -2;
  for (unsigned i = 0; i < COLUMNS; ++i) {
    const int16_t c = CENTRE_FIRST[(i + shift) % COLUMNS];
    const Cells cell = landing_in(c);
    if (cell == 0) continue;
    const int v =
        four_starts(mine | cell) != 0 ? own_four : -value(theirs, mine | cell, LOOK_AHEAD);
    if (v > best) best = v, chosen = c;
  }
  return chosen;
}

// ---- acts -----------------------------------------------------------------------------------

int tally_sum() {
  return game_state.tally[0] + game_state.tally[1] + game_state.tally[2];
}

void click_column(int16_t c) {
  hl::click(50 * c + 40, 150);
}

Act press(int16_t command) {
  return [command] {
    hl::click(menu_buttons[command].x + 5, 340);
    return true;
  };
}

Act click_anywhere() {
  return [] {
    hl::click(320, 200);
    return true;
  };
}

Act idle(int reads) {
  return [reads] {
    hl::idle(reads);
    return true;
  };
}

Act key(int code) {
  return [code] {
    hl::script_key(code);
    hl::idle(1);
    return true;
  };
}

Act close_window() {
  return [] {
    hl::request_quit();
    hl::idle(1);
    return true;
  };
}

// Plays the game in play to its end.
// The player's moves so far in the run, so that a game split by other acts chooses as one
// played straight through.
unsigned turns = 0;

Act play_to_the_end(unsigned seed) {
  auto from = std::make_shared<int>(-1);
  return [=] {
    if (*from < 0) *from = tally_sum();
    if (tally_sum() != *from) return true;
    click_column(choose(seed, turns++));
    return false;
  };
}

// Plays `moves` moves of the game in play.
Act play_moves(int moves, unsigned seed) {
  auto left = std::make_shared<int>(moves);
  return [=] {
    if (*left == 0) return true;
    --*left;
    click_column(choose(seed, turns++));
    return false;
  };
}

// Plays on until a column is full, then presses it (refused: the game waits on).
Act press_a_full_column(unsigned seed) {
  return [seed] {
    for (int16_t c = 0; c < COLUMNS; ++c) {
      if (column_top(c) < 0) {
        click_column(c);
        return true;
      }
    }
    click_column(choose(seed, turns++));
    return false;
  };
}

// ---- the scenarios ----------------------------------------------------------------------------

struct Scenario {
  const char* name;
  const char* argument;  // nullptr: none
  std::vector<Act> acts;
};

// The seeds of the player's choices that end the first game as wanted; --find finds others.
constexpr unsigned LOSES = 1, WINS = 3, DRAWS = 10004;

std::vector<Scenario> scenarios() {
  return {
      {"sides-restart-quit",
       nullptr,
       {play_to_the_end(LOSES), idle(1300), key('x'), press(CMD_SOUND), play_moves(3, LOSES),
        press(CMD_SOUND), press(CMD_RESTART), press(CMD_DEBUG), play_moves(2, LOSES),
        press(CMD_QUIT)}},
      {"slow-trace", "D", {press(CMD_SLOW), play_to_the_end(LOSES), idle(700), press(CMD_QUIT)}},
      {"info-win",
       nullptr,
       {play_moves(2, WINS), press(CMD_INFO), click_anywhere(), play_to_the_end(WINS),
        press(CMD_INFO), click_anywhere(), press(CMD_QUIT)}},
      {"draw-full-column",
       nullptr,
       {press_a_full_column(DRAWS), play_to_the_end(DRAWS), idle(200), press(CMD_QUIT)}},
      {"quick-close", nullptr, {play_moves(1, LOSES), idle(300), close_window()}},
  };
}

// Far more than any scenario's presses: past it, the scenario no longer fits the game.
constexpr int MAX_STEPS = 2000;

// The acts run one after another each time the game has used up what the player gave it.
struct Player {
  std::vector<Act> acts;
  size_t next = 0;
  int steps = 0;
  void step() {
    hl::idle(1);                // the read that found nothing may be a wait for a release
    if (++steps > MAX_STEPS) {  // a scenario that no longer fits the game ends the run
      hl::request_quit();
      return;
    }
    while (next < acts.size()) {
      const size_t before = hl::script_left();
      if (acts[next]()) ++next;
      if (hl::script_left() > before) return;
    }
  }
};

bool record(const std::string& folder, const Scenario& s) {
  const std::string path = folder + "/" + s.name + ".run";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "dropline-record-golden: %s: cannot write\n", path.c_str());
    return false;
  }
  hl::reset();
  turns = 0;
  Player player{s.acts};
  hl::on_script_end([&player] { player.step(); });
  char name[] = "dropline";
  std::string argument = s.argument != nullptr ? s.argument : "";
  char* argv[] = {name, s.argument != nullptr ? argument.data() : nullptr, nullptr};
  const int argc = s.argument != nullptr ? 2 : 1;
  platform::run::begin_recording(f, platform::calendar_seconds(), argv[1]);
  platform::run::finish(dropline_main(argc, argv));
  hl::on_script_end(nullptr);
  const platform::run::Verdict& v = platform::run::verdict();
  std::printf("%s: %llu reads, score %u %u %u\n", path.c_str(),
              static_cast<unsigned long long>(v.reads), v.end.score[0], v.end.score[1],
              v.end.score[2]);
  if (player.next < player.acts.size())
    std::fprintf(stderr, "%s: the run ended before its last act\n", s.name);
  return !platform::run::recording_failed() && player.next == player.acts.size();
}

// The first game played with each seed from 1 on, until one ends as `outcome` (0 a draw, 1 a
// win, 2 a loss); nothing recorded.
unsigned find_seed(int outcome) {
  const unsigned first = outcome == 0 ? DRAWING_SEEDS : 1;
  for (unsigned seed = first; seed < first + 5000; ++seed) {
    hl::reset();
    turns = 0;
    Player player{{play_to_the_end(seed), press(CMD_QUIT)}};
    hl::on_script_end([&player] { player.step(); });
    char name[] = "dropline";
    char* argv[] = {name, nullptr};
    dropline_main(1, argv);
    hl::on_script_end(nullptr);
    if (game_state.tally[outcome] == 1) return seed;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--find") == 0) {
    std::printf("seed %u\n", find_seed(std::atoi(argv[2])));
    return 0;
  }
  if (argc < 2) {
    std::fputs("usage: dropline-record-golden FOLDER [NAME...]\n", stderr);
    return 2;
  }
  bool ok = true;
  for (const Scenario& s : scenarios()) {
    bool wanted = argc == 2;
    for (int i = 2; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], s.name) == 0;
    if (wanted) ok = record(argv[1], s) && ok;
  }
  return ok ? 0 : 1;
}
