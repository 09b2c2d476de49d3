// Four in a row: whether the board holds four pieces of one owner in a line, and whose.
#pragma once

#include <cstdint>

// Scans row_text column by column from the bottom up; returns 1 at the first four found and
// sets game_state.winner to its owner, or returns 0 and sets winner to EMPTY.
int16_t find_four();
