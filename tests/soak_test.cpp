// Long runs of the whole program with a random player: thousands of games of presses anywhere
// on the screen and on every button, from a fixed seed. After every move (each time the
// pointer script runs out) the board, the tally, the settings and the keyboard are checked
// against a model of the game's rules, and the heap in use is watched for growth.
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_ASAN 1
#endif
#endif

#ifdef SOAK_UNDER_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// The sanitizer run time provides it; some compilers ship no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/four.h"
#include "core/game_state.h"
#include "input/buttons.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "run_main.h"
#include "scripted_run.h"

namespace {

namespace hl = platform::headless;

// Bytes of heap the program and the test hold at this moment.
size_t heap_in_use() {
#ifdef SOAK_UNDER_ASAN
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
  return static_cast<size_t>(
      mallinfo().uordblks);  // the browser build's C library has no mallinfo2
#else
  return mallinfo2().uordblks;
#endif
}

// ---- the board as the model sees it ------------------------------------------------------

using Owners = std::array<std::array<int16_t, ROWS>, COLUMNS>;  // column first, then row

Owners owners_now() {
  Owners o{};
  for (int c = 0; c < COLUMNS; ++c)
    for (int r = 0; r < ROWS; ++r) o[c][r] = board.cells[c][r].owner;
  return o;
}

int count_of(const Owners& o, int16_t owner) {
  int n = 0;
  for (const auto& column : o)
    n += static_cast<int>(std::count(column.begin(), column.end(), owner));
  return n;
}

int landing_row(const Owners& o, int column) {
  int row = ROWS - 1;
  while (row >= 0 && o[column][row] != EMPTY) --row;
  return row;
}

bool is_full(const Owners& o) {
  for (const auto& column : o)
    if (column[0] == EMPTY) return false;
  return true;
}

// The owner of the four that the game's own rules find in the position, or EMPTY. The live
// board is lent to find_four for the look and put back as it was, winner included.
int16_t four_owner(const Owners& o) {
  const Board live = board;
  const int16_t live_winner = game_state.winner;
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r)
      place_piece(o[c][r], static_cast<int16_t>(c), static_cast<int16_t>(r));
  }
  const int16_t owner = find_four() ? game_state.winner : EMPTY;
  board = live;
  game_state.winner = live_winner;
  return owner;
}

std::string picture(const Owners& o) {
  std::string text;
  for (int r = 0; r < ROWS; ++r) {
    for (int c = 0; c < COLUMNS; ++c)
      text += o[c][r] == EMPTY ? '.' : static_cast<char>('0' + o[c][r]);
    text += '\n';
  }
  return text;
}

// The board's own invariants: the two arrays agree, the centres are where the screen puts
// them, and every column is one run of pieces resting on row 7.
std::string board_fault() {
  for (int c = 0; c < COLUMNS; ++c) {
    for (int r = 0; r < ROWS; ++r) {
      const Cell& cell = board.cells[c][r];
      const std::string at = " at column " + std::to_string(c) + " row " + std::to_string(r);
      if (cell.owner != EMPTY && cell.owner != HUMAN && cell.owner != COMPUTER)
        return "owner " + std::to_string(cell.owner) + at;
      const char want = cell.owner == EMPTY ? ' ' : static_cast<char>('0' + cell.owner);
      if (board.row_text[r][c] != want) return "row_text disagrees with cells" + at;
      if (cell.x != 50 * c + 40 || cell.y != 33 * r + 37) return "cell centre moved" + at;
      if (r < ROWS - 1 && cell.owner != EMPTY && board.cells[c][r + 1].owner == EMPTY)
        return "a gap below the piece" + at;
    }
  }
  return "";
}

// ---- what the random player does -----------------------------------------------------------

enum class Phase { PLAY, WAIT, INFO_IN_PLAY, INFO_AFTER_GAME };
enum class Target { BOARD, INERT, BUTTON };

struct Gesture {
  Target target = Target::INERT;
  int16_t command = CMD_NONE;  // for a button press
  int x = 0, y = 0;            // where the press begins, as scripted (before clamping)
  unsigned buttons = 1;
  int hold_reads = 1;   // reads with the button down
  bool drag = false;    // held on into a spot where presses do nothing
  int idle_before = 0;  // reads with no button before the press
  bool key_before = false;
};

// The pointer's horizontal range as the game sets it; scripted positions are clamped into it.
int clamp_x(int x) {
  return std::clamp(x, 10, 615);
}

int column_of(int x) {
  x = clamp_x(x);
  if (x > 12) x -= 12;
  return x / 50;
}

// The pixels of the button row that choose the command: from the button's left edge to the
// left edge of the next one to the right (lower indices lie further right).
std::pair<int, int> hit_range(int16_t command) {
  if (command == CMD_NONE) return {-20, menu_buttons[CMD_DEBUG].x - 1};
  const int right = command == CMD_QUIT ? 660 : menu_buttons[command - 1].x - 1;
  return {menu_buttons[command].x, right};
}

std::string describe(const Gesture& g) {
  const char* targets[] = {"board", "inert", "button"};
  return std::string(targets[static_cast<int>(g.target)]) + " press at (" + std::to_string(g.x) +
         ", " + std::to_string(g.y) + "), command " + std::to_string(g.command) + ", buttons " +
         std::to_string(g.buttons) + ", held " + std::to_string(g.hold_reads) +
         (g.drag ? ", dragged" : "") + ", idle before " + std::to_string(g.idle_before) +
         (g.key_before ? ", key before" : "");
}

struct Figures {
  int games_begun = 0;
  int games_ended = 0;
  long moves = 0;
  long presses[MENU_BUTTONS + 1] = {};  // by command, CMD_NONE last
  long drops = 0;
  long full_boards[3] = {};  // draws by the piece that filled the board: player's, computer's
  size_t heap_at_warm_up = 0;
  long heap_low = 0, heap_high = 0;  // change from the warm-up figure, in bytes
};

// The random player and the model it checks the game against. Each time the pointer script
// runs out, `observe` checks what the last gesture did, then scripts the next one.
struct Soak {
  std::mt19937 rng;
  int games_wanted;              // played-out games before QUIT
  int warm_up_games;             // games before the heap is watched
  long moves_wanted;             // or: this many moves, then leave (0: no limit)
  bool leave_by_window = false;  // leave by a quit request rather than the QUIT button

  // The model.
  Phase phase = Phase::PLAY;
  bool started = false;
  bool computer_opens = false;  // the computer opens the next game to begin
  Owners before{};
  std::array<uint16_t, 3> tally{};
  int16_t lookahead = FAST_MODE, sound = 1, trace = 0;
  int keys_waiting = 0;
  bool palette_recoloured = false;  // the idle effect has given entry 13 a colour of 1 to 15
  bool careful_game = false;        // the player of this game plays with some care
  Gesture last{};
  bool done = false;

  Figures figures;
  std::string fault;  // the first fault found; the run leaves at once

  Soak(unsigned seed, int games, int warm_up, long moves)
      : rng(seed), games_wanted(games), warm_up_games(warm_up), moves_wanted(moves) {}

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
  bool chance(int per_mille) { return uniform(0, 999) < per_mille; }

  // ---- checking ----

  void fail(const std::string& what) {
    if (!fault.empty()) return;
    fault = what + " (move " + std::to_string(figures.moves) + ", game " +
            std::to_string(figures.games_begun) + ", after " + describe(last) + " in phase " +
            std::to_string(static_cast<int>(phase)) + ")\nboard before:\n" + picture(before) +
            "board now:\n" + picture(owners_now());
  }

  void expect_unchanged() {
    if (owners_now() != before) fail("the board changed");
  }

  void game_begins() {
    const Owners now = owners_now();
    const int pieces = count_of(now, HUMAN) + count_of(now, COMPUTER);
    if (computer_opens) {
      bool on_row_7 = false;
      for (int c = 0; c < COLUMNS; ++c) on_row_7 = on_row_7 || now[c][ROWS - 1] == COMPUTER;
      if (pieces != 1 || !on_row_7) fail("a new game the computer opens: one piece on row 7");
    } else if (pieces != 0) {
      fail("a new game the player opens: an empty board");
    }
    computer_opens = !computer_opens;
    careful_game = chance(250);
    phase = Phase::PLAY;
    ++figures.games_begun;
  }

  void game_ends(int16_t outcome) {
    ++tally[outcome];
    phase = Phase::WAIT;
    ++figures.games_ended;
    watch_heap();
  }

  void watch_heap() {
    if (figures.games_ended == warm_up_games) figures.heap_at_warm_up = heap_in_use();
    if (figures.games_ended <= warm_up_games) return;
    const long change =
        static_cast<long>(heap_in_use()) - static_cast<long>(figures.heap_at_warm_up);
    figures.heap_low = std::min(figures.heap_low, change);
    figures.heap_high = std::max(figures.heap_high, change);
  }

  // After a piece of `owner` landed: a four or a full board ends the game.
  bool ended_by(const Owners& o, int16_t owner) {
    if (four_owner(o) == owner) {
      game_ends(owner);
      return true;
    }
    if (is_full(o)) {
      ++figures.full_boards[owner];
      game_ends(EMPTY);
      return true;
    }
    return false;
  }

  // The player's piece lands in the column (a full column refuses it); unless that ends the
  // game, the computer answers with one piece in some column.
  void player_drops(int column) {
    const Owners now = owners_now();
    Owners want = before;
    const int row = landing_row(before, column);
    if (row < 0) {
      expect_unchanged();
      return;
    }
    ++figures.drops;
    want[column][row] = HUMAN;
    if (ended_by(want, HUMAN)) {
      if (now != want) fail("the player's winning or last piece, and nothing else");
      return;
    }
    int answers = 0;
    for (int c = 0; c < COLUMNS; ++c) {
      const int r = landing_row(want, c);
      if (r < 0 || now[c][r] != COMPUTER) continue;
      Owners with = want;
      with[c][r] = COMPUTER;
      if (with == now) ++answers;
    }
    if (answers != 1) {
      fail("the player's piece in column " + std::to_string(column) +
           " and one answer of the computer");
      return;
    }
    ended_by(now, COMPUTER);
  }

  void change_setting(int16_t command) {
    if (command == CMD_SLOW) lookahead = SLOW_MODE;
    if (command == CMD_FAST) lookahead = FAST_MODE;
    if (command == CMD_SOUND) sound = sound ? 0 : 1;
    if (command == CMD_DEBUG) trace = trace ? 0 : 1;
  }

  bool is_setting(int16_t command) {
    return command == CMD_SLOW || command == CMD_FAST || command == CMD_SOUND ||
           command == CMD_DEBUG;
  }

  void button_in_play(int16_t command) {
    if (command == CMD_RESTART) {
      game_begins();
      return;
    }
    expect_unchanged();
    if (command == CMD_INFO) {
      phase = Phase::INFO_IN_PLAY;
    } else {
      change_setting(command);
    }
  }

  void button_after_game(int16_t command) {
    if (command == CMD_NONE) {
      expect_unchanged();
    } else if (command == CMD_INFO) {
      expect_unchanged();
      phase = Phase::INFO_AFTER_GAME;
    } else {
      if (is_setting(command)) {
        change_setting(command);
        if (keys_waiting > 0) --keys_waiting;  // one typed key is read and thrown away
      }
      game_begins();
    }
  }

  // What the last gesture must have done, from the phase it was made in.
  void check_last_gesture() {
    if (last.key_before) ++keys_waiting;
    if (phase == Phase::WAIT && last.idle_before >= 602) palette_recoloured = true;
    switch (phase) {
      case Phase::PLAY:
        if (last.target == Target::BOARD) player_drops(column_of(last.x));
        if (last.target == Target::INERT) expect_unchanged();
        if (last.target == Target::BUTTON) button_in_play(last.command);
        break;
      case Phase::WAIT:
        if (last.target == Target::BUTTON) {
          button_after_game(last.command);
        } else {
          expect_unchanged();
        }
        break;
      case Phase::INFO_IN_PLAY:  // any press ends the page; the same game goes on
        expect_unchanged();
        phase = Phase::PLAY;
        break;
      case Phase::INFO_AFTER_GAME:  // any press ends the page; a new game begins
        game_begins();
        break;
    }
  }

  void check_state(int16_t sound_before) {
    if (const std::string f = board_fault(); !f.empty()) fail(f);
    const std::array<uint16_t, 3> now{game_state.tally[0], game_state.tally[1],
                                      game_state.tally[2]};
    if (now != tally) {
      fail("tally " + std::to_string(now[0]) + "/" + std::to_string(now[1]) + "/" +
           std::to_string(now[2]) + ", expected " + std::to_string(tally[0]) + "/" +
           std::to_string(tally[1]) + "/" + std::to_string(tally[2]));
    }
    if (game_state.lookahead_mode != lookahead) fail("lookahead_mode");
    if (game_state.sound_on != sound) fail("sound_on");
    if (game_state.debug_trace != trace) fail("debug_trace");
    if (platform::key_waiting() != (keys_waiting > 0)) fail("keys waiting");
    if (!platform::pointer_visible()) fail("the pointer is hidden while the game polls");
    const int entry_13 = platform::frame().palette[13];
    if (palette_recoloured && (entry_13 < 1 || entry_13 > 15)) fail("palette entry 13");
    if (sound_before == 0 && sound == 0) {
      for (const hl::Tone& tone : hl::tones())
        if (tone.hz != 0) fail("a tone with the sound off");
    }
  }

  // ---- choosing the next gesture ----

  int16_t random_command() {
    // Relative weights; SLOW is rare, as the deeper search costs far more.
    const int16_t commands[] = {CMD_RESTART, CMD_INFO,  CMD_SLOW, CMD_FAST,
                                CMD_SOUND,   CMD_DEBUG, CMD_NONE};
    const int weights[] = {20, 15, 3, 25, 20, 20, 20};
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    return commands[pick(rng)];
  }

  // A column where a piece of `owner` would make four, or -1.
  static int winning_column(const Owners& o, int16_t owner) {
    for (int c = 0; c < COLUMNS; ++c) {
      const int r = landing_row(o, c);
      if (r < 0) continue;
      Owners with = o;
      with[c][r] = owner;
      if (four_owner(with) == owner) return c;
    }
    return -1;
  }

  // The player of the careful games: wins when it can, blocks the computer's four, and does
  // not give the computer a four on the next move. It makes long games, full boards and wins.
  int careful_column() {
    if (const int c = winning_column(before, HUMAN); c >= 0) return c;
    if (const int c = winning_column(before, COMPUTER); c >= 0) return c;
    std::vector<int> safe, open;
    for (int c = 0; c < COLUMNS; ++c) {
      const int r = landing_row(before, c);
      if (r < 0) continue;
      open.push_back(c);
      Owners with = before;
      with[c][r] = HUMAN;
      if (winning_column(with, COMPUTER) < 0) safe.push_back(c);
    }
    const std::vector<int>& from = safe.empty() ? open : safe;
    return from.empty() ? uniform(0, COLUMNS - 1)
                        : from[uniform(0, static_cast<int>(from.size()) - 1)];
  }

  // The pixels that choose the column: 50c + 12 to 50c + 61, column 0 from the left edge of
  // the range, column 7 up to x 404.
  void aim_at_column(Gesture& g, int column) {
    const int lo = column == 0 ? -20 : 50 * column + 12;
    const int hi = column == COLUMNS - 1 ? 404 : 50 * column + 61;
    g.x = uniform(lo, hi);
  }

  void aim(Gesture& g) {
    const int u = uniform(0, 999);
    const bool after_game = phase == Phase::WAIT;
    if (u < (after_game ? 120 : 860)) {
      g.target = Target::BOARD;
      g.x = uniform(-20, 404);
      g.y = uniform(-20, 289);
      if (careful_game && phase == Phase::PLAY && chance(950)) aim_at_column(g, careful_column());
    } else if (u < (after_game ? 250 : 940)) {
      g.target = Target::INERT;
      inert_spot(g.x, g.y);
    } else {
      g.target = Target::BUTTON;
      g.command = random_command();
      const auto [lo, hi] = hit_range(g.command);
      g.x = uniform(lo, hi);
      g.y = uniform(335, 360);
    }
  }

  // Between the board and the buttons, or right of the board above the button row.
  void inert_spot(int& x, int& y) {
    if (chance(500)) {
      x = uniform(-20, 660);
      y = uniform(290, 334);
    } else {
      x = uniform(405, 660);
      y = uniform(-20, 334);
    }
  }

  void style(Gesture& g) {
    const unsigned masks[] = {2, 4, 3, 7};
    g.buttons = chance(800) ? 1 : masks[uniform(0, 3)];
    const int s = uniform(0, 99);
    g.hold_reads = s < 70 ? 1 : uniform(2, 30);
    g.drag = s >= 85;
    if (chance(100)) g.idle_before = uniform(1, 50);
    if (phase == Phase::WAIT && chance(150)) g.idle_before = uniform(602, 700);
    g.key_before = chance(20);
  }

  void script(const Gesture& g) {
    if (g.idle_before > 0) hl::idle(g.idle_before, uniform(0, 639), uniform(0, 349));
    if (g.key_before) hl::script_key('a' + uniform(0, 25));
    if (g.drag) {
      int x = 0, y = 0;
      inert_spot(x, y);
      hl::press(g.x, g.y, g.buttons);
      hl::script({x, y, g.buttons, g.hold_reads});
      hl::release(x, y);
    } else {
      hl::script({g.x, g.y, g.buttons, g.hold_reads});
      hl::release(g.x, g.y);
    }
  }

  // The trace draws every trial move and the slow search tries far more of them: both are
  // switched back soon, so that they take a small share of the moves.
  bool back_to_cheap_play(Gesture& g) {
    if (phase != Phase::PLAY || !chance(700)) return false;
    if (trace == 1) {
      g.command = CMD_DEBUG;
    } else if (lookahead == SLOW_MODE) {
      g.command = CMD_FAST;
    } else {
      return false;
    }
    g.target = Target::BUTTON;
    const auto [lo, hi] = hit_range(g.command);
    g.x = uniform(lo, hi);
    g.y = uniform(335, 360);
    return true;
  }

  Gesture next_gesture() {
    Gesture g;
    if (!back_to_cheap_play(g)) aim(g);
    style(g);
    const int slot = g.target == Target::BUTTON && g.command != CMD_NONE ? g.command : MENU_BUTTONS;
    if (g.target == Target::BUTTON) ++figures.presses[slot];
    return g;
  }

  bool time_to_leave() {
    if (!fault.empty()) return true;
    const bool on_page = phase == Phase::INFO_IN_PLAY || phase == Phase::INFO_AFTER_GAME;
    if (on_page && !leave_by_window) return false;  // a press there only ends the page
    if (moves_wanted > 0) return figures.moves >= moves_wanted;
    return figures.games_ended >= games_wanted;
  }

  void leave() {
    done = true;
    if (leave_by_window) {
      hl::request_quit();
    } else {
      const auto [lo, hi] = hit_range(CMD_QUIT);
      hl::click(uniform(lo, std::min(hi, 615)), uniform(335, 346));
    }
  }

  // One move: check what the last gesture did, then script the next one.
  bool observe() {
    const int16_t sound_before = sound;
    if (!started) {
      started = true;
      game_begins();
    } else {
      check_last_gesture();
    }
    check_state(sound_before);
    hl::clear_tones();  // the tone log would otherwise grow for the whole run
    before = owners_now();
    ++figures.moves;
    if (time_to_leave()) {
      leave();
      return true;
    }
    last = next_gesture();
    script(last);
    return false;
  }
};

int run_program(Soak& soak) {
  ScriptedRun scripted;
  scripted.acts = {[&soak] { return soak.observe(); }};
  hl::on_script_end([&scripted] { scripted.step(); });
  const int status = main_test::run_dropline();
  hl::on_script_end(nullptr);
  return status;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* what, const Figures& f, double seconds) {
  std::printf(
      "[ soak     ] %s: %d games played out of %d begun, %ld moves, %ld drops, %.2f s\n"
      "[ soak     ] presses QUIT..DEBUG,none: %ld %ld %ld %ld %ld %ld %ld %ld\n"
      "[ soak     ] heap after warm-up %zu bytes, then from %+ld to %+ld bytes\n",
      what, f.games_ended, f.games_begun, f.moves, f.drops, seconds, f.presses[0], f.presses[1],
      f.presses[2], f.presses[3], f.presses[4], f.presses[5], f.presses[6], f.presses[7],
      f.heap_at_warm_up, f.heap_low, f.heap_high);
}

// The heap may move by a few allocator blocks; a leak of one small allocation a game over the
// last 1,000 games would be tens of kilobytes.
constexpr long HEAP_BOUND = 8 * 1024;

TEST(Soak, TwoThousandGamesOfRandomPressesKeepBoardTallyAndHeapSound) {
  hl::reset();
  Soak soak(20240117u, 2000, 1000, 0);
  const auto start = std::chrono::steady_clock::now();
  const int status = run_program(soak);
  const double seconds = seconds_since(start);
  report("one run", soak.figures, seconds);
  std::printf(
      "[ soak     ] tally: %d draws (%ld filled by the player, %ld by the computer), "
      "%d won by the player, %d by the computer\n",
      game_state.tally[0], soak.figures.full_boards[HUMAN], soak.figures.full_boards[COMPUTER],
      game_state.tally[1], game_state.tally[2]);
  RecordProperty("seconds", std::to_string(seconds));
  RecordProperty("heap_high", std::to_string(soak.figures.heap_high));

  ASSERT_EQ(soak.fault, "");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(soak.done);
  EXPECT_EQ(soak.figures.games_ended, 2000);
  EXPECT_EQ(game_state.tally[0] + game_state.tally[1] + game_state.tally[2], 2000);
  EXPECT_GT(soak.figures.games_begun, soak.figures.games_ended) << "some games were restarted";
  EXPECT_NE(hl::console().find("Please send all contributions to:"), std::string::npos);
  EXPECT_FALSE(hl::display_is_open());
  EXPECT_LE(soak.figures.heap_high, HEAP_BOUND);
  EXPECT_GE(soak.figures.heap_low, -HEAP_BOUND);
}

// Many short runs in one process, each left at a random moment by QUIT or by closing the
// window (a quit request), in play, after a game or on the information page.
TEST(Soak, ShortRunsEndCleanlyAndLeaveNothingBehind) {
  constexpr int RUNS = 100, WARM_UP_RUNS = 40;
  std::mt19937 rng(77u);
  size_t heap_at_warm_up = 0;
  long heap_low = 0, heap_high = 0;
  int games = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int run = 0; run < RUNS; ++run) {
    hl::reset();
    Soak soak(rng(), 0, 0, std::uniform_int_distribution<long>(1, 80)(rng));
    soak.leave_by_window = rng() % 2 == 0;
    const int status = run_program(soak);
    ASSERT_EQ(soak.fault, "") << "run " << run;
    EXPECT_EQ(status, 0) << "run " << run;
    EXPECT_TRUE(soak.done) << "run " << run;
    EXPECT_EQ(game_state.tally[0] + game_state.tally[1] + game_state.tally[2],
              soak.figures.games_ended)
        << "run " << run;
    const std::string& console = hl::console();
    const size_t closing = console.find("Please send all contributions to:");
    EXPECT_NE(closing, std::string::npos) << "run " << run;
    EXPECT_EQ(console.find("Please send all contributions to:", closing + 1), std::string::npos);
    EXPECT_FALSE(hl::display_is_open()) << "run " << run;
    games += soak.figures.games_ended;
    hl::reset();  // the machine's script and logs go; what is left is the program's
    const size_t heap = heap_in_use();
    if (run == WARM_UP_RUNS) heap_at_warm_up = heap;
    if (run <= WARM_UP_RUNS) continue;
    const long change = static_cast<long>(heap) - static_cast<long>(heap_at_warm_up);
    heap_low = std::min(heap_low, change);
    heap_high = std::max(heap_high, change);
  }
  std::printf(
      "[ soak     ] %d short runs, %d games played out, %.2f s; heap after run %d "
      "%zu bytes, then from %+ld to %+ld bytes\n",
      RUNS, games, seconds_since(start), WARM_UP_RUNS, heap_at_warm_up, heap_low, heap_high);
  EXPECT_GT(games, 0);
  EXPECT_LE(heap_high, HEAP_BOUND);
  EXPECT_GE(heap_low, -HEAP_BOUND);
}

}  // namespace
