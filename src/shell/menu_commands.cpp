// The menu commands: what each button does while a game is in play and in the wait after it.
#include "shell/menu_commands.h"

#include "core/game_state.h"
#include "input/buttons.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "screen/game_screen.h"
#include "screen/info_screen.h"
#include "screen/menu_buttons.h"

namespace {

// SLOW, FAST, SOUND and DEBUG: change the setting and show it. True for those four.
bool change_setting(int16_t command) {
  switch (command) {
    case CMD_SLOW:
      game_state.lookahead_mode = SLOW_MODE;
      show_lookahead_state();
      return true;
    case CMD_FAST:
      game_state.lookahead_mode = FAST_MODE;
      show_lookahead_state();
      return true;
    case CMD_SOUND:
      game_state.sound_on = game_state.sound_on ? 0 : 1;
      show_sound_state();
      return true;
    case CMD_DEBUG:
      game_state.debug_trace = game_state.debug_trace ? 0 : 1;  // shows at the next search
      return true;
    default:
      return false;
  }
}

// The information page, then the release of the button that closed it. False when the page
// was left by a quit request.
bool info_page() {
  show_info_screen();
  if (platform::quit_requested()) return false;
  mouse_wait_release();
  return !platform::quit_requested();
}

void discard_waiting_key() {
  if (platform::key_waiting()) platform::read_key();
}

}  // namespace

Play command_in_play(int16_t command) {
  switch (command) {
    case CMD_QUIT:
      return Play::QUIT;
    case CMD_RESTART:
      mouse_wait_release();
      return Play::RESTART;  // the game is abandoned; the tally is not changed
    case CMD_INFO:
      if (!info_page()) return Play::QUIT;
      draw_game_screen();  // the board with the pieces now on it
      show_play_state();
      return Play::GOES_ON;  // the same game, the player to move
    default:
      change_setting(command);
      mouse_wait_release();
      return Play::GOES_ON;
  }
}

Play command_after_game(int16_t command) {
  switch (command) {
    case CMD_QUIT:
      return Play::QUIT;
    case CMD_RESTART:
      mouse_wait_release();
      return Play::RESTART;
    case CMD_INFO:
      if (!info_page()) return Play::QUIT;
      game_state.full_redraw = 1;  // the next game begins by drawing the whole screen
      return Play::RESTART;
    case CMD_NONE:
      mouse_wait_release();
      return Play::GOES_ON;
    default:
      change_setting(command);
      mouse_wait_release();
      discard_waiting_key();
      return Play::RESTART;  // a new game follows with the changed setting
  }
}
