// Placeholder so the tree links while this part is being written.
#include "shell/random.h"
void seed_random(uint16_t) {}
int next_random() { return 0; }
int16_t random_upto(int16_t) { return 1; }
