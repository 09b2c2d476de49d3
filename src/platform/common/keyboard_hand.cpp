#include "platform/common/keyboard_hand.h"

#include <algorithm>

namespace platform {
namespace {

// The board: column c's pieces stand at x = 50c + 40; the hand points at the top row (y 37).
// A hand above y 290 and left of x 405 is over a column.
constexpr int COLUMN_X0 = 40, COLUMN_PITCH = 50, COLUMN_HAND_Y = 37;
constexpr int BOARD_BOTTOM = 290, BOARD_RIGHT = 405;

// The centres of the faces the button row draws, left to right, and the row's top: a hand at
// or below it is on the row.
constexpr int BUTTON_X[HAND_BUTTONS] = {370, 417, 460, 503, 558, 613};
constexpr int BUTTON_HAND_Y = 340, BUTTON_ROW_TOP = 335;

bool on_board(Point p) {
  return p.y < BOARD_BOTTOM && p.x < BOARD_RIGHT;
}

int nearest_column(int x) {
  return std::clamp((x - COLUMN_X0 + COLUMN_PITCH / 2) / COLUMN_PITCH, 0, HAND_COLUMNS - 1);
}

// Left or Right: one column over from a hand on the board (stopping at the edges); from
// anywhere else, the column nearest the hand.
Point column_step(Point hand, int by) {
  const int column = nearest_column(std::max(hand.x, 0));
  if (!on_board(hand)) return column_spot(column);
  return column_spot(std::clamp(column + by, 0, HAND_COLUMNS - 1));
}

// Tab and Shift+Tab: the next button to the right or left of a hand on the row, round from
// the last to the first; from off the row, the first (Tab) or the last (Shift+Tab).
Point button_step(Point hand, bool back) {
  if (hand.y < BUTTON_ROW_TOP) return button_spot(back ? HAND_BUTTONS - 1 : 0);
  if (back) {
    for (int i = HAND_BUTTONS - 1; i >= 0; --i) {
      if (BUTTON_X[i] < hand.x) return button_spot(i);
    }
    return button_spot(HAND_BUTTONS - 1);
  }
  for (int i = 0; i < HAND_BUTTONS; ++i) {
    if (BUTTON_X[i] > hand.x) return button_spot(i);
  }
  return button_spot(0);
}

HandStep moved(Point at) {
  return HandStep{true, at, false};
}

}  // namespace

Point column_spot(int column) {
  return Point{COLUMN_X0 + COLUMN_PITCH * column, COLUMN_HAND_Y};
}

Point button_spot(int index) {
  return Point{BUTTON_X[index], BUTTON_HAND_Y};
}

HandStep hand_step(const KeyStroke& key, Point hand) {
  if (key.command_mod) return HandStep{};
  if (key.name == KeyName::TAB) return moved(button_step(hand, key.shift));
  if (key.shift) return HandStep{};
  switch (key.name) {
    case KeyName::LEFT:
      return moved(column_step(hand, -1));
    case KeyName::RIGHT:
      return moved(column_step(hand, 1));
    case KeyName::DIGIT:
      if (key.digit < 1 || key.digit > HAND_COLUMNS) return HandStep{};
      return moved(column_spot(key.digit - 1));
    case KeyName::ENTER:
    case KeyName::SPACE:
      return HandStep{true, hand, true};
    default:
      return HandStep{};
  }
}

}  // namespace platform
