#include "platform/web/input/key_code.h"

namespace platform::web {
namespace {

constexpr int ENTER = 13, ESCAPE = 27, BACKSPACE = 8, TAB = 9;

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

bool is_letter_key(int key_code) {
  return key_code >= 'A' && key_code <= 'Z';
}

}  // namespace

int key_code(int character, int code, int modifiers) {
  if (is_modifier(code)) return 0;
  if ((modifiers & KEY_CTRL) != 0 && is_letter_key(code)) return code - 'A' + 1;
  if (character > 0 && character < 128) return character;
  if (code == ENTER || code == ESCAPE || code == BACKSPACE || code == TAB) return code;
  return 256 + code;
}

}  // namespace platform::web
