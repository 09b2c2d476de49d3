// The keyboard: key presses wait in a small queue, as in the PC's keyboard buffer, until the
// program reads them. F11 and Alt+Enter belong to the window (full screen), Ctrl+Q is a quit
// request as closing the window is; neither reaches the program's keyboard buffer.
#pragma once

#include <SDL.h>

namespace platform::sdl {

void on_key_down(const SDL_KeyboardEvent& e);
// The code the program sees for a key: its character for printable keys (letters follow Shift
// and Caps Lock, Ctrl+letter gives 1 to 26), the ASCII control for Enter, Escape, Backspace
// and Tab, 256 + the scancode for any other key, 0 for a modifier alone (not a key press).
int key_code(const SDL_Keysym& key);
bool is_window_key(const SDL_Keysym& key);
bool is_quit_key(const SDL_Keysym& key);

}  // namespace platform::sdl
