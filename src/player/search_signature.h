// The search's signature: the column search run on a fixed set of positions, in both modes,
// with the trace on and off, and summed up as the total of trial moves and one digest of
// every answer and every report to the view. Any change to what the search decides, scores,
// counts or shows changes the signature; a faster search with the same behaviour does not.
#pragma once

#include <cstdint>
#include <string>

#include "board/board.h"

struct SignaturePosition {
  const char* name;
  const char* rows[ROWS];  // row 0 (the top) first: '.' empty, '1' the player, '2' the computer
};

constexpr int SIGNATURE_POSITION_COUNT = 14;
extern const SignaturePosition SIGNATURE_POSITIONS[SIGNATURE_POSITION_COUNT];

// One search of the signature: a position, a mode and the trace on or off.
struct SignatureRun {
  int16_t position;  // index into SIGNATURE_POSITIONS
  int16_t mode;      // FAST_MODE or SLOW_MODE
  int16_t trace;     // debug_trace during the search
};

// Every position in FAST then SLOW mode, each with the trace off and then on.
constexpr int SIGNATURE_RUN_COUNT = 4 * SIGNATURE_POSITION_COUNT;
SignatureRun signature_run(int index);

// What one search answered, and a digest of everything it reported to its view.
struct SearchAnswer {
  int16_t column;
  uint64_t trials;
  int32_t scores[COLUMNS];
  uint64_t view_digest;
};

// Lays the position on the board and searches for the computer from seed 1, reporting to a
// view that digests every report (trial cells with the owner the board shows). The view in
// force before is put back; the board keeps the position.
SearchAnswer run_signature_search(const SignatureRun& run);

struct SearchSignature {
  uint64_t trials;   // trial moves of all the runs
  uint64_t answers;  // digest of every run's answer, in run order
};

// Starts from an empty signature; add every run's answer in run order.
SearchSignature empty_signature();
void add_to_signature(SearchSignature& signature, const SearchAnswer& answer);
// Runs every search of the signature.
SearchSignature search_signature();

// "search signature: T trial moves, answers D" (D in 16 hex digits).
std::string signature_text(const SearchSignature& signature);
// One line per run: position, mode, trace, column, trial moves and the eight scores.
std::string answer_text(const SignatureRun& run, const SearchAnswer& answer);
