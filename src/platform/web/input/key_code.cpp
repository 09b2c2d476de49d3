#include "platform/web/input/key_code.h"

#include <algorithm>

namespace platform::web {
namespace {

constexpr int ENTER = 13, ESCAPE = 27, BACKSPACE = 8, TAB = 9, SPACE = 32;

bool is_modifier(int key_code) {
  switch (key_code) {
    case 16:   // Shift
    case 17:   // Control
    case 18:   // Alt
    case 20:   // Caps Lock
    case 91:   // Meta, left
    case 92:   // Meta, right
    case 93:   // context menu / Meta
    case 144:  // Num Lock
    case 145:  // Scroll Lock
    case 225:  // AltGr
      return true;
    default:
      return false;
  }
}

// The digit of the top row's keys (48 to 57) and the number pad's (96 to 105); -1 otherwise.
int key_digit(int code) {
  if (code >= 48 && code <= 57) return code - 48;
  if (code >= 96 && code <= 105) return code - 96;
  return -1;
}

bool is_letter_key(int key_code) {
  return key_code >= 'A' && key_code <= 'Z';
}

KeyName key_name(int code) {
  switch (code) {
    case 37:
      return KeyName::LEFT;
    case 39:
      return KeyName::RIGHT;
    case ENTER:
      return KeyName::ENTER;
    case SPACE:
      return KeyName::SPACE;
    case TAB:
      return KeyName::TAB;
    default:
      break;
  }
  return key_digit(code) >= 0 ? KeyName::DIGIT : KeyName::OTHER;
}

}  // namespace

KeyStroke key_stroke(int code, int modifiers) {
  KeyStroke stroke;
  stroke.name = key_name(code);
  stroke.digit = std::max(key_digit(code), 0);
  stroke.shift = (modifiers & KEY_SHIFT) != 0;
  stroke.command_mod = (modifiers & (KEY_CTRL | KEY_ALT | KEY_META)) != 0;
  return stroke;
}

int key_code(int character, int code, int modifiers) {
  if (is_modifier(code)) return 0;
  if ((modifiers & KEY_CTRL) != 0 && is_letter_key(code)) return code - 'A' + 1;
  if (character > 0 && character < 128) return character;
  if (code == ENTER || code == ESCAPE || code == BACKSPACE || code == TAB) return code;
  return 256 + code;
}

}  // namespace platform::web
