// The menu row: the seven command buttons and the CONTINUE button, laid out from the right
// edge by their label widths, and the pointer x mapped to the button under it. DEBUG has a
// place and a hit range but is never drawn.
#include "input/buttons.h"

#include "core/layout.h"
#include "gfx/gfx.h"

namespace {

const char* const MENU_LABELS[MENU_BUTTONS] = {"QUIT", "RESTART", "INFO", "SLOW",
                                               "FAST", "SOUND",   "DEBUG"};

void set_button(Button& button, int16_t x, int16_t y, const char* label) {
  button.x = x;
  button.y = y;
  int i = 0;
  for (; label[i] != '\0' && i < static_cast<int>(sizeof button.label) - 1; ++i) {
    button.label[i] = label[i];
  }
  for (; i < static_cast<int>(sizeof button.label); ++i) button.label[i] = '\0';
}

}  // namespace

Button menu_buttons[MENU_BUTTONS] = {
    {MENU_RIGHT_X, BUTTON_ROW_Y, "QUIT"},
    {0, BUTTON_ROW_Y, "RESTART"},
    {0, BUTTON_ROW_Y, "INFO"},
    {0, BUTTON_ROW_Y, "SLOW"},
    {0, BUTTON_ROW_Y, "FAST"},
    {0, BUTTON_ROW_Y, "SOUND"},
    {0, BUTTON_ROW_Y, "DEBUG"},
};
Button* menu_button_list[MENU_BUTTONS] = {
    &menu_buttons[0], &menu_buttons[1], &menu_buttons[2], &menu_buttons[3],
    &menu_buttons[4], &menu_buttons[5], &menu_buttons[6],
};
Button continue_button = {550, BUTTON_ROW_Y, "CONTINUE"};

void load_buttons() {
  for (int i = 0; i < MENU_BUTTONS; ++i) {
    const int16_t x = i == CMD_QUIT ? MENU_RIGHT_X : 0;
    set_button(menu_buttons[i], x, BUTTON_ROW_Y, MENU_LABELS[i]);
    menu_button_list[i] = &menu_buttons[i];
  }
  set_button(continue_button, 550, BUTTON_ROW_Y, "CONTINUE");
}

// From the right edge leftwards: each button's left edge lies its label width plus 11 left
// of the one before, measured in the text style in force.
void layout_buttons(Button* const* list, int16_t right, int16_t top, int16_t count) {
  int x = right;
  for (int i = 0; i < count; ++i) {
    x -= gfx::text_width(list[i]->label) + 11;
    list[i]->x = static_cast<int16_t>(x);
    list[i]->y = top;
  }
}

// The button whose left edge is the nearest at or left of x: lower indices lie further
// right, so going from the last index down, the last one reached wins.
int16_t button_at(int16_t x) {
  int16_t found = CMD_NONE;
  for (int16_t i = MENU_BUTTONS - 1; i >= 0; --i) {
    if (x >= menu_buttons[i].x) found = i;
  }
  return found;
}
