// The program-wide GameState and its values at program load.
#include "core/game_state.h"

GameState game_state;

void load_game_state() {
  for (void*& image : game_state.piece_images) {
    delete[] static_cast<unsigned char*>(image);  // the cell images are new[]'d bytes
    image = nullptr;
  }
  game_state = GameState{};
  game_state.sound_on = 1;
  game_state.lookahead_mode = FAST_MODE;
  game_state.full_redraw = 1;
}
