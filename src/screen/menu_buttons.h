// The menu buttons drawn: raised or pressed, the row along the bottom edge, and the buttons
// that show a setting (SOUND, SLOW and FAST) in its state.
#pragma once

#include <cstdint>

#include "input/buttons.h"

void draw_button(const Button& button, int16_t pressed);
void draw_button_face(int16_t x, int16_t y, int16_t w, int16_t h, int16_t text_colour,
                      const char* label);
void draw_buttons(Button* const* list, int16_t count, int16_t pressed);
void draw_menu();
void show_sound_state();
void show_lookahead_state();
