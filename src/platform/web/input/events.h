// The page's events and the program's waits. Every wait of the program goes through rest():
// the frame is put on the canvas when something changed, the page gets its turn, and the
// events that arrived meanwhile reach the pointer, the keys, the layout and the quit request.
#pragma once

namespace platform::web {

// One event as the page reports it (input/events.js fills the numbers in this order).
enum class EventKind { MOVE = 1, DOWN = 2, UP = 3, LEAVE = 4, KEY = 5, RESIZE = 6, QUIT = 7 };
struct PageEvent {
  EventKind kind;
  double at_ms;  // the event's timeStamp
  // MOVE, DOWN, UP: x and y in the page's device pixels, then the buttons down (bit 0 left,
  // bit 1 right, bit 2 middle). KEY: its character (0 for a named key), its key code, then
  // the modifiers (see input/key_code.h).
  double a, b, c;
};

// Handles every event that has arrived.
void take_events();
// Puts the frame if a change is due, sleeps up to ms, or until a changed frame falls due (a
// press, a move, a key or a change of the page's size ends the sleep at once when
// wake_on_input), then takes the events in.
void rest(double ms, bool wake_on_input);

}  // namespace platform::web
