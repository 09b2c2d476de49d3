// The mouse: an absolute pointer over the window, captured while a button is down so that the
// release is seen wherever it happens. Positions come back through the rectangle the frame is
// drawn in, then are clamped to the range the program set. Off the picture (in the black bars
// or outside the window) the buttons do not count and the system's own cursor shows; over the
// picture it is hidden and the game draws its hand.
#pragma once

#include <windows.h>

#include "platform/common/viewport.h"

namespace platform::win32 {

// The pointer messages of the window; false for any other message.
bool on_pointer_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// WM_SETCURSOR: true when the cursor was set here (over the client area).
bool on_set_cursor(LPARAM lparam);
// The keyboard put the game's hand at frame position `at`, on the picture.
void on_hand_at(Point at);
// The keyboard pressed where the hand is: a left press there, released at once, as a click.
void on_hand_press();
// The buttons held, as the messages told them; none once the window lost them.
void forget_buttons();
// The buttons down over the picture, as the messages told (the scheduler adds the presses it
// latched).
unsigned pointer_buttons_down();

}  // namespace platform::win32
