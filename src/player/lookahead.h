// Look-ahead scoring of one candidate column, and the neighbour bonus.
#pragma once

#include <cstdint>

// Trial moves made since the counter was last set to 0, every trial move of every line counted
// once, whether or not the trace shows it.
extern uint64_t lookahead_trials;

// Plays side's piece in column, then every reply down to depth trial moves, adding the
// weighted fours found to column_score[candidate]; leaves the board as it was and winner as
// find_four would set it on the last trial move's position.
void look_ahead(int16_t side, int16_t candidate, int16_t column, int16_t depth);
// How many of owner's pieces touch the cell (the cell above never counts).
int16_t count_neighbours(int16_t owner, int16_t column, int16_t row);
