// Placeholder so the tree links while this part is being written.
#include "player/lookahead.h"
uint64_t lookahead_trials = 0;
void look_ahead(int16_t, int16_t, int16_t, int16_t) {}
int16_t count_neighbours(int16_t, int16_t, int16_t) { return 0; }
