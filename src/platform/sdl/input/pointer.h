// The mouse: an absolute pointer over the window, never grabbed. Positions come back through
// the rectangle the frame is drawn in, so the hot spot is on the frame pixel under the system
// pointer, then are clamped to the range the program set. Off the picture (in the black bars
// or outside the window) the buttons do not count and the desktop's own pointer shows.
#pragma once

#include <cstdint>

#include "platform/common/viewport.h"

namespace platform::sdl {

// The pointer is at (x, y) in window coordinates, on the picture or in a bar beside it.
void on_pointer_at(int x, int y);
// The pointer left the window.
void on_pointer_left();
// A button (SDL's number) went down at (x, y); in a bar it is no press in the game.
void on_button_down(int x, int y, uint8_t button);
// The keyboard put the game's hand at frame position `at`, on the picture.
void on_hand_at(Point at);
// The buttons down over the picture, as of the last events handled (the scheduler adds the
// presses it latched).
unsigned pointer_buttons_down();

}  // namespace platform::sdl
