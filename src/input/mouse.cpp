// The mouse over the platform pointer: set up once, shown and hidden in counted pairs, polled
// for its position and whether any button is down.
#include "input/mouse.h"

#include "platform/platform.h"

// The hand: 16 words of screen mask, then 16 of cursor mask, one word a row, bit 15 leftmost.
// A pixel shows (screen AND screen mask) XOR cursor mask: a white hand with a black outline,
// its index finger pointing up.
const uint16_t hand_cursor[32] = {
    0xE3FF, 0xC1FF, 0xC1FF, 0xC1FF, 0xC1FF, 0xC07F, 0xC00F, 0x8001,  // screen mask
    0x0000, 0x0000, 0x8000, 0x8000, 0x8000, 0xC000, 0xC000, 0xE001,  //
    0x0000, 0x1800, 0x1800, 0x1800, 0x1800, 0x1800, 0x1B00, 0x1B60,  // cursor mask
    0xDB6C, 0x7B6C, 0x3FEC, 0x3FFC, 0x3FFC, 0x1FFC, 0x1FFC, 0x0FF8,  //
};

namespace {
constexpr int X_MIN = 10, X_MAX = 615;
constexpr int Y_MIN = 10, Y_MAX = 346;
constexpr int HOT_X = 4, HOT_Y = 2;  // near the tip of the finger
}  // namespace

int16_t mouse_init() {
  if (!platform::pointer_available()) return 0;
  platform::pointer_reset();  // leaves the pointer hidden
  platform::pointer_set_range_x(X_MIN, X_MAX);
  platform::pointer_set_range_y(Y_MIN, Y_MAX);
  platform::pointer_set_shape(HOT_X, HOT_Y, hand_cursor);
  return 1;
}

void mouse_cursor(int16_t n) {
  if (n == MOUSE_SHOW) platform::pointer_show();
  if (n == MOUSE_HIDE) platform::pointer_hide();
}

int16_t mouse_poll(int16_t* x, int16_t* y, int16_t* pressed) {
  const platform::PointerState state = platform::pointer_read();
  const int16_t down = state.buttons != 0 ? 1 : 0;
  if (x) *x = static_cast<int16_t>(state.x);
  if (y) *y = static_cast<int16_t>(state.y);
  if (pressed) *pressed = down;
  return down;
}

void mouse_wait_release() {
  int16_t x = 0, y = 0, pressed = 0;
  while (mouse_poll(&x, &y, &pressed) && !platform::quit_requested()) {
  }
}

bool wait_for_press(Press* press, void (*on_empty_poll)()) {
  int16_t pressed = 0;
  mouse_cursor(MOUSE_SHOW);
  while (!mouse_poll(&press->x, &press->y, &pressed)) {
    if (platform::quit_requested()) break;
    if (on_empty_poll) on_empty_poll();
  }
  mouse_cursor(MOUSE_HIDE);
  return pressed != 0 && !platform::quit_requested();
}
