// Placeholder so the tree links while this part is being written.
#include "shell/controller.h"
int16_t play_game() { return 1; }
int16_t drop_piece(int16_t, int16_t) { return 0; }
