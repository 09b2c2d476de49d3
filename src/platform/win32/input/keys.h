// The keyboard: key presses wait in the shared keyboard buffer until the program reads them.
// The code of a key is its character for keys that type one (letters follow Shift and Caps
// Lock, Ctrl+letter gives 1 to 26, Enter, Escape, Backspace and Tab their ASCII controls),
// 256 + the virtual-key code for any other key, nothing for a modifier alone. F11 and
// Alt+Enter belong to the window (full screen), Ctrl+Q is a quit request as closing the window
// is; neither reaches the keyboard buffer. The keys of keyboard play (common/keyboard_hand.h)
// move the game's hand and press where it is, as the mouse would; they too stay out of the
// buffer, and are not translated into characters.
#pragma once

#include <windows.h>

namespace platform::win32 {

// Translates a key message into its character message, except the window's, the quit key and
// the hand's.
void translate_key(const MSG& m);
// The key messages of the window; false for any other message.
bool on_key_message(UINT message, WPARAM wparam, LPARAM lparam);
// The code of a key that types no character (0 for a modifier), for virtual-key code vk.
int named_key_code(unsigned vk);

}  // namespace platform::win32
