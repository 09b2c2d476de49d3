// The search's signature. The positions cover the cheap and the costly: an empty board, real
// middle games (the costliest by trial moves and by time), wins, threats, ties decided by the
// neighbour bonus or by chance, the SLOW limit, and nearly full boards.
#include "player/search_signature.h"

#include <cinttypes>
#include <cstdio>

#include "core/game_state.h"
#include "core/random.h"
#include "player/lookahead.h"
#include "player/search.h"
#include "player/search_view.h"

// The order is part of the signature: signature_run picks a position by index and the digest
// depends on the order of the answers, so moving or inserting an entry changes the result. Each
// string needs a character for every column, since lay_position reads them all without checking
// the length.
const SignaturePosition SIGNATURE_POSITIONS[SIGNATURE_POSITION_COUNT] = {
    {"empty",
     {"........", "........", "........", "........", "........", "........", "........",
      "........"}},
    {"middle game",
     {"........", "........", "........", "........", "...2....", "..121...", "..2121..",
      ".112212."}},
    {"full middle game",
     {"........", "........", "...1....", "...21...", "..12221.", "..22112.", ".211122.",
      "11122121"}},
    {"costliest sampled",
     {"........", "........", "....1...", "....21..", "...122..", "..1222..", "112212..",
      "211121.."}},
    {"late game",
     {"........", ".....2..", "....11..", "..2112..", "..1222.2", ".22112.1", ".12221.1",
      ".12112.1"}},
    {"three at depth 6",
     {"........", "........", "........", "........", "........", "........", "..2.21..",
      ".2112221"}},
    {"two wins",
     {"........", "........", "........", "........", "........", "........", "........",
      "..222..."}},
    {"one win",
     {"........", "........", "........", "........", "........", "........", "1.......",
      "222.11.."}},
    {"block the player",
     {"........", "........", "........", "........", "........", "........", "......2.",
      "..22111."}},
    {"slow limit at four",
     {"........", "........", "........", "........", "........", "........", "2.....22",
      "12.1..22"}},
    {"bonus decides",
     {"........", "........", "........", "........", "........", "........", ".2......",
      "21......"}},
    {"bonus shared",
     {"........", "........", "........", "........", "........", "........", "........",
      "2......."}},
    {"three open columns",
     {"22.12.1.", "11.21122", "22112211", "11221122", "22112211", "11221122", "22112211",
      "11221122"}},
    {"one open column",
     {"22112.11", "11221.22", "22112.11", "11221.22", "22112211", "11221122", "22112211",
      "11221122"}},
};

namespace {

constexpr uint64_t DIGEST_START = 14695981039346656037ull;  // 64-bit FNV-1a
constexpr uint64_t DIGEST_PRIME = 1099511628211ull;

// Takes the value low byte first and always as eight bytes, so the digest depends neither on the
// machine's byte order nor on the caller's integer type. A negative value is sign-extended: -5
// goes in as FB and then seven times FF. A zero still multiplies the digest eight times, so it
// leaves a mark too.
void mix(uint64_t& digest, int64_t value) {
  for (int byte = 0; byte < 8; ++byte) {
    digest ^= static_cast<uint64_t>(value >> (8 * byte)) & 0xFF;
    digest *= DIGEST_PRIME;
  }
}

// ---- the digesting view ----

// The digest is pinned, so every report is mixed in the form it has always been mixed in: a
// column as its cell's centre x, with the mark's and the score line's figures as they were
// once reported (a mark at y 291 in 9 while scoring and 1 after it, a score 5 left of the
// centre at y 290). These are numbers of the digest only; the screen draws by its own.
constexpr int DIGEST_MARK_Y = 291;
constexpr int DIGEST_SCORING = 9;
constexpr int DIGEST_SCORED = 1;
constexpr int DIGEST_SCORE_DX = -5;
constexpr int DIGEST_SCORE_Y = 290;

// Shared by the four digest functions, because the view's plain function pointers carry no
// context. run_signature_search resets it before a search and reads it afterwards, so two searches
// must not overlap.
uint64_t view_digest = DIGEST_START;

int centre_x(int16_t column) {
  return board.cells[column][0].x;
}

void digest_thinking(int16_t column, int16_t depth, bool scoring) {
  const int colour = scoring ? DIGEST_SCORING : DIGEST_SCORED;
  // The leading number, 1 to 4, tells the kinds of report apart in the digest. The braced list
  // needs one type throughout, hence int{depth} for the int16_t.
  for (int64_t value : {1, centre_x(column), DIGEST_MARK_Y, colour, int{depth}})
    mix(view_digest, value);
}

void digest_pass(int16_t depth, int16_t count, int32_t best, const int16_t* candidates) {
  // The count goes in ahead of the candidates, so lists of different lengths cannot run together.
  for (int64_t value : {2, int{depth}, int{count}, best}) mix(view_digest, value);
  for (int i = 0; i < count; ++i) mix(view_digest, candidates[i]);
}

void digest_score(int16_t column, int32_t score, int16_t depth) {
  const int x = centre_x(column) + DIGEST_SCORE_DX;
  for (int64_t value : {3, x, DIGEST_SCORE_Y, score, int{depth}}) mix(view_digest, value);
}

void digest_trial_cell(int16_t column, int16_t row) {
  // The look-ahead changes the board before it reports, so the owner read here is the side when a
  // piece is placed and EMPTY when it is taken away.
  for (int64_t value : {4, int{column}, int{row}, int{board.cells[column][row].owner}})
    mix(view_digest, value);
}

// With trial_cell set, a run with the trace on places and reports every trial piece, while a run
// with the trace off judges the last two plies in bulk. The signature thus covers both ways
// through the look-ahead.
const SearchView digest_view = {digest_thinking, digest_pass, digest_score, digest_trial_cell};

void lay_position(const SignaturePosition& position) {
  reset_board();
  for (int16_t row = 0; row < ROWS; ++row) {
    for (int16_t column = 0; column < COLUMNS; ++column) {
      const char c = position.rows[row][column];
      if (c != '.') place_piece(static_cast<int16_t>(c - '0'), column, row);
    }
  }
}

}  // namespace

// The index must lie from 0 to SIGNATURE_RUN_COUNT - 1. Index 7, for example, gives position 1,
// SLOW mode (7 % 4 is 3) and the trace on.
SignatureRun signature_run(int index) {
  const int16_t position = static_cast<int16_t>(index / 4);
  const int16_t mode = index % 4 < 2 ? FAST_MODE : SLOW_MODE;
  return {position, mode, static_cast<int16_t>(index % 2)};
}

// Mode, trace and view are globals that the search reads, so they are saved, set for the run and
// put back. The column scores, the trial counter and the random sequence stay as the search left
// them.
SearchAnswer run_signature_search(const SignatureRun& run) {
  lay_position(SIGNATURE_POSITIONS[run.position]);
  const int16_t mode = game_state.lookahead_mode;
  const int16_t trace = game_state.debug_trace;
  const SearchView* view = search_view;
  game_state.lookahead_mode = run.mode;
  game_state.debug_trace = run.trace;
  search_view = &digest_view;
  view_digest = DIGEST_START;
  lookahead_trials = 0;
  // A tie that the neighbour bonus leaves open is settled by random_upto, so without a fixed seed
  // the answer would depend on earlier draws.
  seed_random(1);
  SearchAnswer answer{};
  answer.column = choose_column(COMPUTER);
  answer.trials = lookahead_trials;
  // A column dropped in an early pass keeps the score it had then. With one open column the search
  // returns before any look-ahead: that column shows 512, the full ones -100, and trials is 0.
  for (int c = 0; c < COLUMNS; ++c) answer.scores[c] = game_state.column_score[c];
  answer.view_digest = view_digest;
  search_view = view;
  game_state.debug_trace = trace;
  game_state.lookahead_mode = mode;
  return answer;
}

SearchSignature empty_signature() {
  return {0, DIGEST_START};
}

// The trials are both summed and mixed in: if two runs swapped counts of 10 and 20, the total
// would stay 30 but the digest would change.
void add_to_signature(SearchSignature& signature, const SearchAnswer& answer) {
  signature.trials += answer.trials;
  mix(signature.answers, answer.column);
  mix(signature.answers, static_cast<int64_t>(answer.trials));
  for (int32_t score : answer.scores) mix(signature.answers, score);
  mix(signature.answers, static_cast<int64_t>(answer.view_digest));
}

SearchSignature search_signature() {
  SearchSignature signature = empty_signature();
  for (int i = 0; i < SIGNATURE_RUN_COUNT; ++i) {
    add_to_signature(signature, run_signature_search(signature_run(i)));
  }
  return signature;
}

std::string signature_text(const SearchSignature& signature) {
  // The longest text is 76 characters, with a 20-digit count and 16 hex digits, so it fits with
  // its terminator.
  char text[96];
  std::snprintf(text, sizeof text, "search signature: %" PRIu64 " trial moves, answers %016" PRIx64,
                signature.trials, signature.answers);
  return text;
}

std::string answer_text(const SignatureRun& run, const SearchAnswer& answer) {
  // With a name of at most 20 characters the line needs at most 180: 84 up to the word scores,
  // then 12 for each of eight scores. A longer name uses up the spare room, and length must stay
  // below the buffer size or the subtraction in the loop wraps around.
  char text[192];
  int length =
      std::snprintf(text, sizeof text, "%-20s %s trace %-3s column %d trials %7" PRIu64 " scores",
                    SIGNATURE_POSITIONS[run.position].name, run.mode == SLOW_MODE ? "SLOW" : "FAST",
                    run.trace ? "on" : "off", answer.column, answer.trials);
  for (int32_t score : answer.scores) {
    length += std::snprintf(text + length, sizeof text - static_cast<size_t>(length), " %d",
                            static_cast<int>(score));
  }
  return text;
}
