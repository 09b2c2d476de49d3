// The menu row: load values, layout from the right edge, the hit ranges, and the raised and
// pressed looks of the buttons.
#include <cstring>

#include "screen_fixture.h"

using namespace screen_test;

namespace {

constexpr int BLUE = 1, GREY = 7, WHITE = 15, BLACK = 0;

// The distance from the face's left edge to its right edge, not a pixel count: QUIT gives 8 * 4 +
// 6 = 38, so a face at x 594 has its right edge at 632.
int face_width(const Button& b) {
  return 8 * static_cast<int>(std::strlen(b.label)) + 6;
}

// A raised face at (x, y) with its 2-pixel grey edge below and to the right, on blue.
void expect_raised(const Button& b) {
  SCOPED_TRACE(b.label);
  const int x = b.x, y = b.y, w = face_width(b);
  EXPECT_EQ(pixel(x, y), WHITE);
  EXPECT_EQ(pixel(x + w, y), WHITE);
  EXPECT_EQ(pixel(x, y + 10), WHITE);
  EXPECT_EQ(pixel(x + w, y + 10), WHITE);
  EXPECT_EQ(pixel(x + 1, y + 1), GREY);
  EXPECT_EQ(pixel(x + w - 1, y + 9), GREY);
  // The edge is stepped: its first line starts 1 pixel in from the face's corner and its second 2
  // pixels in, both below and on the right.
  for (int i = 1; i <= w + 1; ++i) EXPECT_EQ(pixel(x + i, y + 11), GREY) << i;
  for (int i = 2; i <= w + 2; ++i) EXPECT_EQ(pixel(x + i, y + 12), GREY) << i;
  for (int j = 1; j <= 11; ++j) EXPECT_EQ(pixel(x + w + 1, y + j), GREY) << j;
  for (int j = 2; j <= 12; ++j) EXPECT_EQ(pixel(x + w + 2, y + j), GREY) << j;
  // The step leaves these corner pixels uncovered, so the caller must have filled the screen with
  // blue before the button was drawn.
  EXPECT_EQ(pixel(x, y + 11), BLUE);
  EXPECT_EQ(pixel(x + 1, y + 12), BLUE);
  EXPECT_EQ(pixel(x + w + 1, y), BLUE);
  EXPECT_EQ(pixel(x + w + 2, y + 1), BLUE);
  EXPECT_EQ(small_text_mismatches(x + 4, y + 2, b.label, BLACK), 0);
}

// The same face 2 right and 2 down, without the edge.
void expect_pressed(const Button& b) {
  SCOPED_TRACE(b.label);
  const int x = b.x + 2, y = b.y + 2, w = face_width(b);
  EXPECT_EQ(pixel(x, y), WHITE);
  EXPECT_EQ(pixel(x + w, y + 10), WHITE);
  EXPECT_EQ(pixel(x + 1, y + 1), GREY);
  // These two pixels are grey and white in the raised look, so blue here shows that the raised
  // face was cleared, not just drawn over.
  EXPECT_EQ(pixel(x - 1, y - 1), BLUE);
  EXPECT_EQ(pixel(x - 2, y - 2), BLUE);
  EXPECT_EQ(pixel(x + w + 1, y + 1), BLUE);
  EXPECT_EQ(pixel(x + 1, y + 11), BLUE);
  EXPECT_EQ(pixel(x + w + 1, y + 11), BLUE);
  EXPECT_EQ(small_text_mismatches(x + 4, y + 2, b.label, BLACK), 0);
}

// The strip of the button row a button may touch in either state.
std::vector<uint8_t> button_strip(const Button& b) {
  // Both looks reach as far as b.x + width + 2 and b.y + 12; the strip goes one pixel further, so
  // that stray drawing just outside a button shows up too.
  return grab(b.x - 2, b.y - 2, b.x + face_width(b) + 3, b.y + 13);
}

// The row as start-up lays it out: the labels in command order from the right edge leftwards,
// each face ending 5 pixels left of the next one's left edge, the first 5 left of x 637.
void expect_start_up_row() {
  const char* labels[] = {"QUIT", "RESTART", "INFO", "SLOW", "FAST", "SOUND", "DEBUG"};
  // Each x follows from the one before: QUIT is 637 - 5 - 38 = 594, and RESTART, 62 wide, is 594 -
  // 5 - 62 = 527.
  const int16_t x[MENU_BUTTONS] = {594, 527, 484, 441, 398, 347, 296};
  int right = 637;
  for (int i = 0; i < MENU_BUTTONS; ++i) {
    const Button& b = menu_buttons[i];
    EXPECT_STREQ(b.label, labels[i]) << i;
    EXPECT_EQ(b.x, x[i]) << labels[i];
    EXPECT_EQ(b.y, 335) << labels[i];
    EXPECT_EQ(b.x + face_width(b), right - 5) << labels[i];
    EXPECT_EQ(menu_button_list[i], &menu_buttons[i]) << i;
    right = b.x;
  }
  EXPECT_EQ(continue_button.x, 550);
  EXPECT_EQ(continue_button.y, 335);
  EXPECT_STREQ(continue_button.label, "CONTINUE");
}

}  // namespace

TEST_F(ScreenTest, StartUpLaysTheRowOutFromTheRightEdge) {
  expect_start_up_row();
}

TEST_F(ScreenTest, LoadingPutsBackWhatALaterLayoutChanged) {
  menu_buttons[0].x = 5;
  menu_buttons[3].y = 7;
  std::strcpy(menu_buttons[2].label, "XY");
  // A longer label would also move its neighbours: 9 characters make a width of 78 instead of 38,
  // putting this button and those to its left 40 pixels too far left.
  std::strcpy(menu_buttons[4].label, "NINE.....");
  menu_button_list[1] = &menu_buttons[6];
  continue_button.x = 1;
  continue_button.label[0] = 'X';
  // The order matters: labels and list must be back before set_run_values lays the row out, since
  // the positions depend on the label widths.
  load_program();
  set_run_values();
  expect_start_up_row();
}

TEST_F(ScreenTest, LayoutMovesOnlyTheFirstCountButtons) {
  layout_buttons(menu_button_list, 300, 100, 2);
  // The right limit is 300 here, so the first face ends at 295 and starts at 257.
  EXPECT_EQ(menu_buttons[0].x + face_width(menu_buttons[0]), 295);
  EXPECT_EQ(menu_buttons[1].x + face_width(menu_buttons[1]), menu_buttons[0].x - 5);
  EXPECT_EQ(menu_buttons[0].y, 100);
  EXPECT_EQ(menu_buttons[1].y, 100);
  // The third button is beyond the count and keeps its start-up place.
  EXPECT_EQ(menu_buttons[2].x, 484);
  EXPECT_EQ(menu_buttons[2].y, 335);
}

TEST_F(ScreenTest, ButtonAtTakesTheNearestLeftEdgeAtOrLeftOfX) {
  struct Case {
    int16_t x;
    int16_t command;
  };
  // Pairs on either side of a left edge, such as 594 and 593, fix where one button's range gives
  // way to the next. The gap after a face belongs to that face's button: RESTART ends at 589, yet
  // 590 and 593 still choose it. Nothing bounds QUIT on the right, while x below 296 chooses no
  // button.
  const Case cases[] = {
      {615, CMD_QUIT}, {594, CMD_QUIT},  {593, CMD_RESTART}, {590, CMD_RESTART}, {527, CMD_RESTART},
      {526, CMD_INFO}, {484, CMD_INFO},  {483, CMD_SLOW},    {441, CMD_SLOW},    {440, CMD_FAST},
      {398, CMD_FAST}, {397, CMD_SOUND}, {347, CMD_SOUND},   {346, CMD_DEBUG},   {296, CMD_DEBUG},
      {295, CMD_NONE}, {10, CMD_NONE},   {0, CMD_NONE},      {639, CMD_QUIT},
  };
  for (const Case& c : cases) EXPECT_EQ(button_at(c.x), c.command) << c.x;
}

TEST_F(ScreenTest, MenuShowsFiveRaisedButtonsSoundInItsStateAndNoDebug) {
  for (int16_t sound : {1, 0}) {
    SCOPED_TRACE(sound);
    fill_screen(BLUE);
    game_state.sound_on = sound;
    draw_menu();
    for (int i = CMD_QUIT; i <= CMD_FAST; ++i) expect_raised(menu_buttons[i]);
    if (sound) {
      expect_pressed(menu_buttons[CMD_SOUND]);
    } else {
      expect_raised(menu_buttons[CMD_SOUND]);
    }
    // DEBUG with its edge would cover x 296 to 344 and SOUND starts at 347, so this area holds
    // DEBUG's whole place and nothing of its neighbour.
    EXPECT_FALSE(any_pixel(WHITE, 0, 300, 344, 349));
    EXPECT_FALSE(any_pixel(GREY, 0, 300, 344, 349));
  }
}

TEST_F(ScreenTest, LookaheadStateShowsTheModeInForcePressed) {
  fill_screen(BLUE);
  game_state.lookahead_mode = FAST_MODE;
  show_lookahead_state();
  expect_pressed(menu_buttons[CMD_FAST]);
  expect_raised(menu_buttons[CMD_SLOW]);
  // The screen is not refilled before the switch, so each button must clear its former look
  // itself.
  game_state.lookahead_mode = SLOW_MODE;
  show_lookahead_state();
  expect_raised(menu_buttons[CMD_FAST]);
  expect_pressed(menu_buttons[CMD_SLOW]);
}

TEST_F(ScreenTest, RedrawnButtonLeavesNoTraceOfItsOtherState) {
  for (int16_t first : {0, 1}) {
    SCOPED_TRACE(first);
    const Button& sound = menu_buttons[CMD_SOUND];
    const int16_t other = first ? 0 : 1;
    fill_screen(BLUE);
    draw_button(sound, first);
    const std::vector<uint8_t> alone = button_strip(sound);
    draw_button(sound, other);
    // Without this check, a draw_button that ignored the state would pass the comparison below.
    EXPECT_NE(button_strip(sound), alone);
    draw_button(sound, first);
    EXPECT_EQ(button_strip(sound), alone);
  }
  // The same through the setting: SOUND toggled twice looks as before.
  fill_screen(BLUE);
  game_state.sound_on = 1;
  show_sound_state();
  const std::vector<uint8_t> on = button_strip(menu_buttons[CMD_SOUND]);
  game_state.sound_on = 0;
  show_sound_state();
  expect_raised(menu_buttons[CMD_SOUND]);
  game_state.sound_on = 1;
  show_sound_state();
  EXPECT_EQ(button_strip(menu_buttons[CMD_SOUND]), on);
}
