// Keyboard play: a few keys steer the game's hand and press where it is, as the mouse would.
// Left and Right (or the digits 1 to 8) put the hand over a column of the board, Tab and
// Shift+Tab move it along the buttons at the bottom, Enter or Space press there. The game
// sees only pointer moves and presses, so its rules hold as they are; every other key, and
// these keys with Ctrl, Alt or Meta, go to the keyboard buffer as before.
#pragma once

#include "platform/common/viewport.h"

namespace platform {

// A key as every backend with a keyboard describes it to the hand.
enum class KeyName { OTHER, LEFT, RIGHT, ENTER, SPACE, TAB, DIGIT };

struct KeyStroke {
  KeyName name = KeyName::OTHER;
  int digit = 0;             // 0 to 9 for KeyName::DIGIT
  bool shift = false;        // Shift held
  bool command_mod = false;  // Ctrl, Alt or Meta held: the key is never the hand's
};

struct HandStep {
  bool taken = false;  // the key steers the hand and stays out of the keyboard buffer
  Point at{};          // where the hand goes
  bool press = false;  // a press (and release) there
};

// Where the hand goes from `hand` for the key, or nothing taken.
HandStep hand_step(const KeyStroke& key, Point hand);

// The hand's places: over column c (0 to 7) on the board, and the centres of the buttons the
// row at the bottom shows, left to right (SOUND, FAST, SLOW, INFO, RESTART, QUIT).
constexpr int HAND_COLUMNS = 8;
constexpr int HAND_BUTTONS = 6;
Point column_spot(int column);
Point button_spot(int index);

}  // namespace platform
