// The menu row along the bottom edge and the CONTINUE button of the information page.
#pragma once

#include <cstdint>

struct Button {
  int16_t x;       // left edge of the face when raised
  int16_t y;       // top edge of the face when raised
  char label[10];  // at most 9 characters and a zero byte
};

enum Command : int16_t {
  CMD_NONE = -1,
  CMD_QUIT = 0,
  CMD_RESTART = 1,
  CMD_INFO = 2,
  CMD_SLOW = 3,
  CMD_FAST = 4,
  CMD_SOUND = 5,
  CMD_DEBUG = 6,
};

constexpr int MENU_BUTTONS = 7;

extern Button menu_buttons[MENU_BUTTONS];
extern Button* menu_button_list[MENU_BUTTONS];  // the ordered references layout and drawing take
extern Button continue_button;

// Gives the buttons their values at program load.
void load_buttons();
void layout_buttons(Button* const* list, int16_t right, int16_t top, int16_t count);
// Index 0 to 6 of the menu button under the pointer x, or CMD_NONE.
int16_t button_at(int16_t x);
