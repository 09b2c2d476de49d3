// Placeholder so the tree links while this part is being written.
#include "player/search.h"
int16_t choose_column(int16_t) { return 0; }
