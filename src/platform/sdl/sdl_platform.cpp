// Placeholder so the tree links while this part is being written.
#include "platform/platform.h"
namespace platform {
void frame_changed() { frame().dirty = true; }
bool display_available() { return true; }
bool display_open() { return true; }
void display_close() {}
bool pointer_available() { return true; }
PointerState pointer_read() { return {0, 0, 0}; }
void tone_start(int) {}
void tone_stop() {}
void wait_ms(int) {}
void wait_seconds(int) {}
uint64_t ms_since_start() { return 0; }
int64_t calendar_seconds() { return 0; }
bool key_waiting() { return false; }
int read_key() { return 0; }
void console_write(std::string_view) {}
bool quit_requested() { return true; }
}  // namespace platform
