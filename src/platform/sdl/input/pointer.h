// The mouse: an absolute pointer over the window, never grabbed. Positions come back through
// the rectangle the frame is drawn in, so the hot spot is on the frame pixel under the system
// pointer, then are clamped to the range the program set.
#pragma once

#include <cstdint>

namespace platform::sdl {

// The pointer is at (x, y) in window coordinates.
void on_pointer_at(int x, int y);
// A button (SDL's number) went down at (x, y).
void on_button_down(int x, int y, uint8_t button);

}  // namespace platform::sdl
