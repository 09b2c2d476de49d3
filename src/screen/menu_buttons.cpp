// The menu buttons on the screen: a face with its label, raised with a light grey edge or
// pressed 2 pixels down and right; SOUND, SLOW and FAST drawn in their state.
#include "screen/menu_buttons.h"

#include "core/game_state.h"
#include "gfx/gfx.h"
#include "input/buttons.h"

namespace {

constexpr int16_t FACE_HEIGHT = 10;
constexpr int16_t BACKGROUND = 1;
constexpr int16_t FACE = 7;
constexpr int16_t FACE_RIM = 15;
constexpr int16_t LABEL = 0;
constexpr int16_t VISIBLE_MENU_BUTTONS = 5;  // QUIT to FAST; SOUND is drawn in its state

void use_button_text_style() {
  gfx::set_colour(15);
  gfx::set_text_style(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
}

// The 2-pixel light grey edge below and right of a raised face w wide at (px, py).
void draw_raised_edge(int px, int py, int w) {
  gfx::set_colour(FACE);
  gfx::move_to(px + 1, py + FACE_HEIGHT + 1);
  gfx::line_to(px + w + 1, py + FACE_HEIGHT + 1);
  gfx::line_to(px + w + 1, py + 1);
  gfx::move_to(px + 2, py + FACE_HEIGHT + 2);
  gfx::line_to(px + w + 2, py + FACE_HEIGHT + 2);
  gfx::line_to(px + w + 2, py + 2);
}

}  // namespace

// A pressed button is the face moved 2 right and 2 down, without the edge; the wipe in the
// background colour first removes the other state's image.
void draw_button(const Button& button, int16_t pressed) {
  const int px = pressed ? button.x + 2 : button.x;
  const int py = pressed ? button.y + 2 : button.y;
  const int w = gfx::text_width(button.label) + 6;
  gfx::set_fill_style(gfx::SOLID_FILL, BACKGROUND);
  gfx::bar(px - 2, py - 2, px + w, py + FACE_HEIGHT);
  draw_button_face(static_cast<int16_t>(px), static_cast<int16_t>(py), static_cast<int16_t>(w),
                   FACE_HEIGHT, LABEL, button.label);
  if (!pressed) draw_raised_edge(px, py, w);
}

void draw_button_face(int16_t x, int16_t y, int16_t w, int16_t h, int16_t text_colour,
                      const char* label) {
  gfx::set_colour(FACE_RIM);
  gfx::set_fill_style(gfx::SOLID_FILL, FACE);
  gfx::bar(x, y, x + w, y + h);
  gfx::rectangle(x, y, x + w, y + h);
  gfx::set_colour(text_colour);
  gfx::text(x + 4, y + 2, label);
}

void draw_buttons(Button* const* list, int16_t count, int16_t pressed) {
  use_button_text_style();
  for (int i = 0; i < count; ++i) draw_button(*list[i], pressed);
}

void draw_menu() {
  use_button_text_style();
  draw_buttons(menu_button_list, VISIBLE_MENU_BUTTONS, 0);
  show_sound_state();
}

void show_sound_state() {
  draw_button(menu_buttons[CMD_SOUND], game_state.sound_on != 0);
}

void show_lookahead_state() {
  const bool fast = game_state.lookahead_mode == FAST_MODE;
  draw_button(menu_buttons[CMD_FAST], fast);
  draw_button(menu_buttons[CMD_SLOW], !fast);
}
