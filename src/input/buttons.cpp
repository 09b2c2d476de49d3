// Placeholder so the tree links while this part is being written.
#include "input/buttons.h"
Button menu_buttons[MENU_BUTTONS];
Button* menu_button_list[MENU_BUTTONS];
Button continue_button;
void load_buttons() {}
void layout_buttons(Button* const*, int16_t, int16_t, int16_t) {}
void draw_button(const Button&, int16_t) {}
void draw_button_face(int16_t, int16_t, int16_t, int16_t, int16_t, const char*) {}
void draw_buttons(Button* const*, int16_t, int16_t) {}
void draw_menu() {}
void show_sound_state() {}
void show_lookahead_state() {}
int16_t button_at(int16_t) { return CMD_NONE; }
