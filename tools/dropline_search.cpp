// dropline-search: runs the game's own column search for the computer on a position read from
// standard input, with the trace on, and prints what the trace would show, one event a line.
// With --bench it runs the search signature instead and times every search of it.
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "board/board.h"
#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_signature.h"
#include "player/search_view.h"
#include "position_input.h"

namespace {

constexpr const char* USAGE =
    "usage: dropline-search [--mode fast|slow] [--seed N] [--help] < position\n"
    "       dropline-search --bench\n"
    "\n"
    "Runs the computer's column search on a position and prints its trace.\n"
    "The position is 8 lines of 8 characters, the top row first: '.' empty,\n"
    "'1' the player's piece, '2' the computer's. Columns are numbered 0 to 7.\n"
    "\n"
    "  --mode fast   look ahead 4 moves (the default)\n"
    "  --mode slow   look ahead 6 moves\n"
    "  --seed N      seed of the random tie-break, 0 to 65535 (default 1)\n"
    "  --bench       run the search signature, timing every search, and print\n"
    "                its total of trial moves and digest of answers; reads\n"
    "                no position\n"
    "  --help        show this text\n"
    "\n"
    "Output: 'pass D count N best S candidates C...' after every pass,\n"
    "'score C depth D value V' after every candidate's look-ahead, then\n"
    "'trials T', 'column C' and 'scores S0 ... S7'.\n"
    "\n"
    "Exit status 0, or 2 for any fault (a bad option or position, input that\n"
    "cannot be read, an answer that cannot be written), told in one line on\n"
    "standard error.\n";

struct Options {
  int16_t mode = FAST_MODE;
  uint16_t seed = 1;
  bool help = false;
  bool bench = false;
};

bool parse_mode(std::string_view value, Options& options, std::string& error) {
  if (value == "fast") {
    options.mode = FAST_MODE;
  } else if (value == "slow") {
    options.mode = SLOW_MODE;
  } else {
    error = "bad mode " + quoted(value) + ", expected fast or slow";
    return false;
  }
  return true;
}

// Decimal digits only, 0 to 65535: no sign, no spaces, nothing after the number. Leading
// zeros do not change the number.
bool parse_seed(std::string_view value, Options& options, std::string& error) {
  uint16_t seed = 0;
  const char* end = value.data() + value.size();
  const auto [stop, fault] = std::from_chars(value.data(), end, seed);
  if (fault != std::errc{} || stop != end) {
    error = "bad seed " + quoted(value) + ", expected a number from 0 to 65535";
    return false;
  }
  options.seed = seed;
  return true;
}

bool parse_options(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      options.help = true;
      return true;
    }
    if (arg == "--bench") {
      options.bench = true;
      continue;
    }
    if (arg != "--mode" && arg != "--seed") {
      error = "unknown option " + quoted(arg);
      return false;
    }
    if (i + 1 >= argc) {
      error = "option " + std::string(arg) + " needs a value";
      return false;
    }
    const std::string_view value = argv[++i];
    const bool ok =
        arg == "--mode" ? parse_mode(value, options, error) : parse_seed(value, options, error);
    if (!ok) return false;
  }
  return true;
}

// ---- the output: every write is checked, so that an answer not written is a fault ----

int output_error = 0;  // errno of the first write that failed, 0 while all went out

[[gnu::format(printf, 1, 2)]] void print(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const int written = std::vfprintf(stdout, format, args);
  va_end(args);
  if (written < 0 && output_error == 0) output_error = errno != 0 ? errno : EIO;
}

// Flushes standard output; true when everything printed reached it.
bool output_complete() {
  if (std::fflush(stdout) != 0 && output_error == 0) output_error = errno != 0 ? errno : EIO;
  if (std::ferror(stdout) && output_error == 0) output_error = EIO;
  return output_error == 0;
}

// ---- the printing view ----

void no_thinking(int16_t, int16_t, bool) {}

void print_pass(int16_t depth, int16_t count, int32_t best, const int16_t* candidates) {
  print("pass %d count %d best %d candidates", depth, count, static_cast<int>(best));
  for (int i = 0; i < count; ++i) print(" %d", candidates[i]);
  print("\n");
}

void print_score(int16_t column, int32_t score, int16_t depth) {
  print("score %d depth %d value %d\n", column, depth, static_cast<int>(score));
}

// The trace's passes and scores, without the trial pieces: the look-ahead keeps its fast path.
const SearchView print_view = {no_thinking, print_pass, print_score, nullptr};

// ---- the search ----

void set_up_board(const Position& position) {
  reset_board();
  for (int16_t row = 0; row < ROWS; ++row) {
    for (int16_t column = 0; column < COLUMNS; ++column) {
      const char c = position.rows[row][column];
      if (c == '.') continue;
      place_piece(static_cast<int16_t>(c - '0'), static_cast<int16_t>(column),
                  static_cast<int16_t>(row));
    }
  }
}

void run_search(const Options& options, const Position& position) {
  load_game_state();
  set_up_board(position);
  game_state.lookahead_mode = options.mode;
  game_state.debug_trace = 1;
  search_view = &print_view;
  lookahead_trials = 0;
  seed_random(options.seed);
  const int16_t column = choose_column(COMPUTER);
  print("trials %llu\n", static_cast<unsigned long long>(lookahead_trials));
  print("column %d\n", column);
  print("scores");
  for (int32_t score : game_state.column_score) print(" %d", static_cast<int>(score));
  print("\n");
}

// ---- the signature, timed ----

constexpr int BENCH_REPEATS = 3;  // each search is timed this often; the fastest counts

double fastest_microseconds(const SignatureRun& run, SearchAnswer& answer) {
  double fastest = 0;
  for (int i = 0; i < BENCH_REPEATS; ++i) {
    const auto start = std::chrono::steady_clock::now();
    answer = run_signature_search(run);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    if (i == 0 || took.count() < fastest) fastest = took.count();
  }
  return fastest;
}

void run_bench() {
  SearchSignature signature = empty_signature();
  double total = 0;
  for (int i = 0; i < SIGNATURE_RUN_COUNT; ++i) {
    const SignatureRun run = signature_run(i);
    SearchAnswer answer{};
    const double microseconds = fastest_microseconds(run, answer);
    add_to_signature(signature, answer);
    total += microseconds;
    print("%s  %9.1f us", answer_text(run, answer).c_str(), microseconds);
    if (answer.trials > 0 && microseconds > 0)
      print("  %6.1f M trial moves/s", static_cast<double>(answer.trials) / microseconds);
    print("\n");
  }
  print("%s\n", signature_text(signature).c_str());
  print("all searches: %.1f ms, %.1f M trial moves/s\n", total / 1000,
        static_cast<double>(signature.trials) / total);
}

int fail(const std::string& message) {
  std::fprintf(stderr, "dropline-search: %s\n", message.c_str());
  return 2;
}

// The exit status once the answer is printed: 0, or a fault when it could not be written.
int finish() {
  if (output_complete()) return 0;
  return fail(std::string("standard output cannot be written: ") + std::strerror(output_error));
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
  // A reader that has gone makes the next write fail, told like any other failed write,
  // instead of ending the tool without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  Options options;
  std::string error;
  if (!parse_options(argc, argv, options, error)) return fail(error);
  if (options.help) {
    print("%s", USAGE);
    return finish();
  }
  if (options.bench) {
    run_bench();
    return finish();
  }
  std::string input;
  if (!read_bounded(stdin, input, error)) return fail(error);
  Position position;
  if (!parse_position(input, position, error)) return fail(error);
  run_search(options, position);
  return finish();
}
