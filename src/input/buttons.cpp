// The menu row: the seven command buttons laid out from the right edge, drawn raised or
// pressed, and the pointer x mapped to the button under it. DEBUG has a place and a hit range
// but is never drawn.
#include "input/buttons.h"

#include "screen/gfx.h"
#include "shell/game_state.h"

namespace {

constexpr int16_t BUTTON_ROW_TOP = 335;
constexpr int16_t QUIT_LOAD_X = 637;
constexpr int16_t FACE_HEIGHT = 10;
constexpr int16_t BACKGROUND = 1;
constexpr int16_t FACE = 7;
constexpr int16_t FACE_RIM = 15;
constexpr int16_t LABEL = 0;
constexpr int16_t VISIBLE_MENU_BUTTONS = 5;  // QUIT to FAST; SOUND is drawn in its state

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

Button menu_buttons[MENU_BUTTONS] = {
    {QUIT_LOAD_X, BUTTON_ROW_TOP, "QUIT"}, {0, BUTTON_ROW_TOP, "RESTART"},
    {0, BUTTON_ROW_TOP, "INFO"},           {0, BUTTON_ROW_TOP, "SLOW"},
    {0, BUTTON_ROW_TOP, "FAST"},           {0, BUTTON_ROW_TOP, "SOUND"},
    {0, BUTTON_ROW_TOP, "DEBUG"},
};
Button* menu_button_list[MENU_BUTTONS] = {
    &menu_buttons[0], &menu_buttons[1], &menu_buttons[2], &menu_buttons[3],
    &menu_buttons[4], &menu_buttons[5], &menu_buttons[6],
};
Button continue_button = {550, BUTTON_ROW_TOP, "CONTINUE"};

void load_buttons() {
  for (int i = 0; i < MENU_BUTTONS; ++i) {
    const int16_t x = i == CMD_QUIT ? QUIT_LOAD_X : 0;
    set_button(menu_buttons[i], x, BUTTON_ROW_TOP, MENU_LABELS[i]);
    menu_button_list[i] = &menu_buttons[i];
  }
  set_button(continue_button, 550, BUTTON_ROW_TOP, "CONTINUE");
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

// The button whose left edge is the nearest at or left of x: lower indices lie further
// right, so going from the last index down, the last one reached wins.
int16_t button_at(int16_t x) {
  int16_t found = CMD_NONE;
  for (int16_t i = MENU_BUTTONS - 1; i >= 0; --i) {
    if (x >= menu_buttons[i].x) found = i;
  }
  return found;
}
