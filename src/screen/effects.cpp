// Placeholder so the tree links while this part is being written.
#include "screen/effects.h"
void animate_drop(int16_t, int16_t, int16_t) {}
void play_fanfare() {}
