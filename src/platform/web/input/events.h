// The page's events and the program's sleeps. Every sleep of the program goes through
// rest_until(): the page gets its turn, and the events that arrived meanwhile reach the pointer,
// the keys, the layout and the quit request.
#pragma once

#include <cstdint>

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
// Sleeps until the clock (clock_us) reaches `until` (NO_DEADLINE: no limit), whole
// milliseconds, then takes the events in; when less than one is left it returns at once, or,
// when wake_on_input, gives the page one turn. The page closing ends the sleep, and so do a
// press, a move, a key or a change of the page's size when wake_on_input.
void rest_until(uint64_t until, bool wake_on_input);
// Gives the page one turn (a timer of 0 ms), then takes the events in.
void give_turn();

}  // namespace platform::web
