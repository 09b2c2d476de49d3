// The code the program sees for a key pressed on the page, as on the desktop: its character for
// printable keys (the page gives letters with Shift and Caps Lock applied; Ctrl+letter gives 1
// to 26), the ASCII control for Enter, Escape, Backspace and Tab, 256 + the key code for any
// other key, and 0 for a modifier alone (not a key press).
#pragma once

#include "platform/common/keyboard_hand.h"

namespace platform::web {

// Modifier bits of a key event, as input/events.js sends them.
constexpr int KEY_SHIFT = 1, KEY_CTRL = 2, KEY_ALT = 4, KEY_META = 8;

// character: the key's one character (its code, below 0x110000), 0 for a named key;
// key_code: the page's key code (65 to 90 for the letter keys).
int key_code(int character, int key_code, int modifiers);
// The same key as the game's hand reads it (platform/common/keyboard_hand.h).
KeyStroke key_stroke(int key_code, int modifiers);

}  // namespace platform::web
