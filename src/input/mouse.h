// The mouse: set up once, shown and hidden in pairs, polled for position and any button.
#pragma once

#include <cstdint>

extern const uint16_t hand_cursor[32];

constexpr int MOUSE_SHOW = 1;
constexpr int MOUSE_HIDE = 2;

// 1 when a mouse is present and has been set up (range 10..615 x 10..346, the hand pointer
// with its hot spot at column 4, row 2), 0 when there is none. The pointer stays hidden.
int16_t mouse_init();
void mouse_cursor(int16_t n);
// Stores the position and the pressed flag (any button) and returns the flag.
int16_t mouse_poll(int16_t* x, int16_t* y, int16_t* pressed);
// Polls until no button is down (or a quit was requested).
void mouse_wait_release();

struct Press {
  int16_t x;
  int16_t y;
};

// Shows the pointer, polls until a button is down, hides the pointer. Every poll that finds
// no button down calls on_empty_poll (when given). False when a quit was requested instead.
bool wait_for_press(Press* press, void (*on_empty_poll)() = nullptr);
