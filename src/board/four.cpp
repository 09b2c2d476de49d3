// Placeholder so the tree links while this part is being written.
#include "board/four.h"
int16_t find_four() { return 0; }
