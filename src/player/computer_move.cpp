// Placeholder so the tree links while this part is being written.
#include "player/computer_move.h"
void computer_move(int16_t) {}
