// The program's entry: start-up checks, the loop of games, shutdown.
#include "shell/entry.h"
#include "shell/startup.h"

#include "board/board.h"
#include "core/game_state.h"
#include "gfx/gfx.h"
#include "input/buttons.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "shell/closing_text.h"
#include "shell/controller.h"

namespace {

constexpr int FAILED = 1;
constexpr int NO_MOUSE = 255;

// Any first argument beginning with a capital D starts the search trace; nothing else counts.
int16_t trace_from_command_line(int argc, char** argv) {
  return argc > 1 && argv && argv[1] && argv[1][0] == 'D' ? 1 : 0;
}

// Driver, font, display. 0 when the graphics screen is open, else the exit status.
int open_graphics() {
  if (gfx::register_driver() < 0) return FAILED;
  if (gfx::register_font() != gfx::GOTHIC_FONT) return FAILED;
  int adapter = 0, mode = 0;
  gfx::detect(&adapter, &mode);
  if (adapter < 0) {
    platform::console_write("This program requires EGA or VGA\n");
    return FAILED;
  }
  gfx::open(adapter, gfx::HIGH_MODE, "");
  if (gfx::result() < 0) {
    platform::console_write("This program requires EGA or VGA\n");
    return FAILED;
  }
  return 0;
}

// The message goes to the console and, as console text shows on the open graphics screen, to
// its top left corner. The screen is left open.
int refuse_without_mouse() {
  static const char message[] = "NO MOUSE AVAILABLE!";
  platform::console_write(message);
  gfx::set_colour(15);
  gfx::set_text_style(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
  gfx::set_text_justify(gfx::LEFT_TEXT, gfx::TOP_TEXT);
  gfx::text(0, 0, message);
  platform::wait_seconds(2);
  return NO_MOUSE;
}

}  // namespace

int dropline_main(int argc, char** argv) {
  load_program();
  game_state.debug_trace = trace_from_command_line(argc, argv);
  if (const int status = open_graphics()) return status;
  if (!mouse_init()) return refuse_without_mouse();
  set_run_values();
  do {
    reset_board();
    game_state.computer_moves = 0;
  } while (play_game() == 0);
  platform::note_score(game_state.tally[0], game_state.tally[1], game_state.tally[2]);
  gfx::close();
  print_closing_text();
  return 0;
}
