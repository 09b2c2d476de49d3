// Keyboard play: which keys steer the game's hand, where each sends it, that its places are the
// board's columns and the faces the button row draws, and how the page's keys are read.
#include <gtest/gtest.h>

#include <cstring>

#include "board/board.h"
#include "core/layout.h"
#include "input/buttons.h"
#include "platform/common/keyboard_hand.h"
#include "platform/web/input/key_code.h"
#include "screen_fixture.h"

namespace {

using platform::HandStep;
using platform::KeyName;
using platform::KeyStroke;
using platform::Point;
using screen_test::ScreenTest;

// The columns' places stand 50 pixels apart from x 40, so column 3 is at 40 + 3 * 50 = 190.
constexpr Point ON_COLUMN_3{190, 37};
// 64 is 24 from column 0's place at 40 and 26 from column 1's at 90, so Right counts from column 0
// and lands on 90.
constexpr Point BETWEEN_COLUMNS{64, 200};  // nearer column 0 than column 1
constexpr Point OFF_BOARD{500, 100};       // right of the board, above the row
constexpr Point ON_INFO{503, 340};
constexpr Point ROW_LEFT_END{300, 340};  // on the row, left of every button shown
constexpr Point ON_QUIT{613, 340};

// Builds a stroke with everything but the name off by default; digit matters only together with
// KeyName::DIGIT.
KeyStroke key(KeyName name, bool shift = false, int digit = 0, bool command_mod = false) {
  KeyStroke k;
  k.name = name;
  k.shift = shift;
  k.digit = digit;
  k.command_mod = command_mod;
  return k;
}

// Runs hand_step on one key and one hand place at a time. An arrow moves one column over only when
// the hand is over the board; from beside it or from the button row it goes to the nearest column,
// so Right from x 370 gives 390. Tab takes the next button by x and wraps round at either end.
TEST(KeyboardHand, KeysSendTheHandToColumnsAndButtons) {
  struct Case {
    const char* what;
    KeyStroke key;
    // Where the hand is before the key; the next field is where the step must send it.
    Point hand;
    Point at;
    bool press;
  };
  const Case cases[] = {
      {"Right: next column", key(KeyName::RIGHT), ON_COLUMN_3, {240, 37}, false},
      {"Left: column before", key(KeyName::LEFT), ON_COLUMN_3, {140, 37}, false},
      {"Left stops at column 1", key(KeyName::LEFT), {40, 37}, {40, 37}, false},
      {"Right stops at column 8", key(KeyName::RIGHT), {390, 37}, {390, 37}, false},
      {"from between columns, one over", key(KeyName::RIGHT), BETWEEN_COLUMNS, {90, 37}, false},
      {"off the board: nearest column", key(KeyName::LEFT), OFF_BOARD, {390, 37}, false},
      {"from the row: nearest column", key(KeyName::RIGHT), {370, 340}, {390, 37}, false},
      {"digit 1", key(KeyName::DIGIT, false, 1), ON_QUIT, {40, 37}, false},
      {"digit 8", key(KeyName::DIGIT, false, 8), ON_COLUMN_3, {390, 37}, false},
      {"Tab from the board: first button", key(KeyName::TAB), ON_COLUMN_3, {370, 340}, false},
      {"Tab: next button right", key(KeyName::TAB), ON_INFO, {558, 340}, false},
      {"Tab from QUIT: round to SOUND", key(KeyName::TAB), ON_QUIT, {370, 340}, false},
      {"Tab from the row's left end", key(KeyName::TAB), ROW_LEFT_END, {370, 340}, false},
      {"Shift+Tab: button before", key(KeyName::TAB, true), ON_INFO, {460, 340}, false},
      {"Shift+Tab from the board: last", key(KeyName::TAB, true), ON_COLUMN_3, ON_QUIT, false},
      {"Shift+Tab from SOUND: round", key(KeyName::TAB, true), {370, 340}, ON_QUIT, false},
      {"Enter presses where the hand is", key(KeyName::ENTER), OFF_BOARD, OFF_BOARD, true},
      {"Space presses where the hand is", key(KeyName::SPACE), ON_INFO, ON_INFO, true},
  };
  for (const Case& c : cases) {
    const HandStep step = platform::hand_step(c.key, c.hand);
    // Keys that change nothing, such as Left at column 1, still count as taken.
    EXPECT_TRUE(step.taken) << c.what;
    EXPECT_EQ(step.at.x, c.at.x) << c.what;
    EXPECT_EQ(step.at.y, c.at.y) << c.what;
    EXPECT_EQ(step.press, c.press) << c.what;
  }
}

// Digits 0 and 9 name none of the eight columns. Shift is accepted with Tab, where it reverses the
// direction, but here it makes Space, a digit or an arrow be left alone.
TEST(KeyboardHand, OtherKeysAndCommandModifiersReachTheKeyboardBuffer) {
  const KeyStroke left_alone[] = {
      key(KeyName::OTHER),
      key(KeyName::DIGIT, false, 0),
      key(KeyName::DIGIT, false, 9),
      key(KeyName::ENTER, false, 0, true),  // Alt+Enter is full screen
      key(KeyName::LEFT, false, 0, true),
      key(KeyName::TAB, false, 0, true),  // Alt+Tab, Ctrl+Tab belong to the desktop
      key(KeyName::SPACE, true),
      key(KeyName::DIGIT, true, 3),
      key(KeyName::RIGHT, true),
  };
  for (const KeyStroke& k : left_alone) {
    EXPECT_FALSE(platform::hand_step(k, ON_COLUMN_3).taken) << static_cast<int>(k.name);
  }
}

TEST(KeyboardHand, ColumnPlacesAreOverTheBoardsColumns) {
  reset_board();
  for (int c = 0; c < platform::HAND_COLUMNS; ++c) {
    const Point p = platform::column_spot(c);
    // Row 0 is the top of the column, so the hand rests on the top cell whatever the column holds.
    EXPECT_EQ(p.x, board.cells[c][0].x) << c;
    EXPECT_EQ(p.y, board.cells[c][0].y) << c;
    // Both limits are strict, keeping the place inside the board's area and clear of the button
    // row.
    EXPECT_LT(p.x, BOARD_PRESS_RIGHT_X) << c;
    EXPECT_LT(p.y, BOARD_BOTTOM_Y) << c;
  }
}

TEST_F(ScreenTest, KeyboardHandButtonPlacesAreOnTheDrawnFacesLeftToRight) {
  // Must keep the order of button_spot's indices and hold at least HAND_BUTTONS entries, as the
  // loop indexes it up to that count.
  const int16_t shown_left_to_right[] = {CMD_SOUND, CMD_FAST,    CMD_SLOW,
                                         CMD_INFO,  CMD_RESTART, CMD_QUIT};
  for (int i = 0; i < platform::HAND_BUTTONS; ++i) {
    const Point p = platform::button_spot(i);
    const Button& b = menu_buttons[shown_left_to_right[i]];
    // Eight pixels a character and 6 more for the face: a four-letter label gives 8 * 4 + 6 = 38.
    const int face_w = 8 * static_cast<int>(std::strlen(b.label)) + 6;
    SCOPED_TRACE(b.label);
    // button_at looks at x alone, so the height is checked separately below.
    EXPECT_EQ(button_at(static_cast<int16_t>(p.x)), shown_left_to_right[i]);
    EXPECT_GE(p.y, BUTTON_ROW_Y);
    EXPECT_GT(p.x, b.x);
    EXPECT_LT(p.x, b.x + face_w);
    EXPECT_GT(p.y, b.y);
    EXPECT_LT(p.y, b.y + 10);
    EXPECT_NE(screen_test::pixel(p.x, p.y), 1) << "on the row's background";
  }
}

// Checks only the translation into a KeyStroke. Alt+Enter still comes out as ENTER with
// command_mod set; turning it down is left to hand_step.
TEST(KeyboardHand, ThePagesKeysAreReadAsTheHandReadsThem) {
  using platform::web::KEY_ALT;
  using platform::web::KEY_CTRL;
  using platform::web::KEY_META;
  using platform::web::KEY_SHIFT;
  struct Case {
    int code, modifiers;
    KeyName name;
    int digit;
    bool shift, command_mod;
  };
  // Digits come from two ranges of codes: 49 to 56 and 97 to 104 both give 1 to 8. Ctrl, Alt and
  // Meta each set the same command_mod flag, while Shift keeps its own.
  const Case cases[] = {
      {37, 0, KeyName::LEFT, 0, false, false},        {39, 0, KeyName::RIGHT, 0, false, false},
      {13, 0, KeyName::ENTER, 0, false, false},       {32, 0, KeyName::SPACE, 0, false, false},
      {9, KEY_SHIFT, KeyName::TAB, 0, true, false},   {49, 0, KeyName::DIGIT, 1, false, false},
      {56, 0, KeyName::DIGIT, 8, false, false},       {104, 0, KeyName::DIGIT, 8, false, false},
      {97, 0, KeyName::DIGIT, 1, false, false},       {38, 0, KeyName::OTHER, 0, false, false},
      {65, KEY_CTRL, KeyName::OTHER, 0, false, true}, {13, KEY_ALT, KeyName::ENTER, 0, false, true},
      {39, KEY_META, KeyName::RIGHT, 0, false, true},
  };
  for (const Case& c : cases) {
    const KeyStroke k = platform::web::key_stroke(c.code, c.modifiers);
    SCOPED_TRACE(c.code);
    EXPECT_EQ(k.name, c.name);
    EXPECT_EQ(k.digit, c.digit);
    EXPECT_EQ(k.shift, c.shift);
    EXPECT_EQ(k.command_mod, c.command_mod);
  }
}

}  // namespace
