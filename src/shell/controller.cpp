// Stand-in for the game controller until it is written: waits for a press, then quits.
#include "shell/controller.h"

#include "input/mouse.h"
#include "platform/platform.h"

int16_t play_game() {
  int16_t x = 0, y = 0, pressed = 0;
  mouse_cursor(MOUSE_SHOW);
  while (!mouse_poll(&x, &y, &pressed) && !platform::quit_requested()) {
  }
  mouse_cursor(MOUSE_HIDE);
  return 1;
}

int16_t drop_piece(int16_t, int16_t) { return 0; }
