// The mouse (or a finger, or a pen) over the page. Positions map back through the rectangle the
// picture is shown in, then are clamped to the range the program set. Presses in the bars
// beside the picture are not presses: while the real pointer is off the picture its buttons do
// not count and the game's hand is not drawn. While a recorded run is replayed the page's
// pointer is left out: the hand is where the run had it.
#pragma once

#include "platform/common/viewport.h"
#include "platform/web/input/events.h"

namespace platform::web {

// A pointer event (MOVE, DOWN or UP) from the page.
void on_pointer_event(const PageEvent& e);
// The keyboard put the game's hand at frame position `at`, on the picture.
void on_hand_at(Point at);
// The mouse left the page.
void on_pointer_left();
// True while the real pointer is over the picture (also before it was first seen).
bool pointer_over_picture();
// The buttons down while the real pointer is over the picture (the scheduler adds the presses
// it latched).
unsigned pointer_buttons_down();

}  // namespace platform::web
