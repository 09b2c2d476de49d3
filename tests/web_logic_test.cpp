// The web backend's plain arithmetic: the code the program sees for each key the page reports,
// the same codes as on the desktop.
#include <gtest/gtest.h>

#include "platform/web/input/key_code.h"

namespace {

using platform::web::KEY_ALT;
using platform::web::KEY_CTRL;
using platform::web::KEY_SHIFT;

struct KeyCase {
  const char* what;
  int character;  // as the page gives it: the key's one character, 0 for a named key
  int key_code;
  int modifiers;
  int expected;
};

TEST(WebKeyCode, KeysGiveTheDesktopsCodes) {
  const KeyCase cases[] = {
      {"a", 'a', 65, 0, 'a'},
      {"Shift+a (the page gives A)", 'A', 65, KEY_SHIFT, 'A'},
      {"Caps Lock a (the page gives A)", 'A', 65, 0, 'A'},
      {"digit", '7', 55, 0, '7'},
      {"space", ' ', 32, 0, ' '},
      {"Ctrl+a", 'a', 65, KEY_CTRL, 1},
      {"Ctrl+Shift+Z", 'Z', 90, KEY_CTRL | KEY_SHIFT, 26},
      {"Ctrl+digit is the digit", '1', 49, KEY_CTRL, '1'},
      {"Alt+x", 'x', 88, KEY_ALT, 'x'},
      {"Enter", 0, 13, 0, 13},
      {"Escape", 0, 27, 0, 27},
      {"Backspace", 0, 8, 0, 8},
      {"Tab", 0, 9, 0, 9},
      {"arrow left", 0, 37, 0, 256 + 37},
      {"F1", 0, 112, 0, 256 + 112},
      {"a letter beyond ASCII", 0xE9, 0, 0, 256},
      {"Shift alone", 0, 16, KEY_SHIFT, 0},
      {"Control alone", 0, 17, KEY_CTRL, 0},
      {"Alt alone", 0, 18, KEY_ALT, 0},
      {"Caps Lock alone", 0, 20, 0, 0},
      {"Meta alone", 0, 91, 0, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(platform::web::key_code(c.character, c.key_code, c.modifiers), c.expected) << c.what;
  }
}

}  // namespace
