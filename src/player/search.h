// The column search: candidate columns narrowed pass by pass by deepening look-ahead.
#pragma once

#include <cstdint>

// The column for side's move, always an open one; at least one column must be open.
int16_t choose_column(int16_t side);
