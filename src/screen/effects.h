// The falling piece with its falling tones, and the fanfare.
#pragma once

#include <cstdint>

void animate_drop(int16_t owner, int16_t column, int16_t landing_row);
void play_fanfare();
