// The two steps of start-up that give the program-wide state its values.
#include "shell/startup.h"

#include "board/board.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "input/buttons.h"
#include "screen/trace.h"

void load_program() {
  load_game_state();
  load_buttons();
  search_view = &screen_search_view;
}

void set_run_values() {
  for (void*& image : game_state.piece_images) image = nullptr;
  game_state.winner = 0;
  game_state.piece_colour[EMPTY] = 1;
  game_state.piece_colour[HUMAN] = 4;
  game_state.piece_colour[COMPUTER] = 0;
  layout_buttons(menu_button_list, MENU_RIGHT_X, BUTTON_ROW_Y, MENU_BUTTONS);
}
