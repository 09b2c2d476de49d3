// Placeholder so the tree links while this part is being written.
#include "input/mouse.h"
const uint16_t hand_cursor[32] = {};
int16_t mouse_init() { return 0; }
void mouse_cursor(int16_t) {}
int16_t mouse_poll(int16_t*, int16_t*, int16_t*) { return 0; }
void mouse_wait_release() {}
