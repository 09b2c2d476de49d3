// Placeholder so the tree links while this part is being written.
#include "shell/game_state.h"
GameState game_state;
void load_game_state() {}
