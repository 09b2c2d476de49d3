// Set-up of the screen and the program-wide drawing state: colour, fill, text style and
// justification, current point, palette.
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/internal.h"
#include "platform/platform.h"

namespace gfx {

namespace {

// Six-bit EGA colours, decoded by ega_to_rgb(). Entry 6 holds 20 (bits 2 and 4), which gives red
// 0xAA, green 0x55 and blue 0, a brown; the plain value 6 would give a dark yellow.
constexpr uint8_t DEFAULT_PALETTE[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
constexpr int MAX_TEXT_SIZE = 10;

internal::DrawState initial_state() {
  // The braces zero the fields not set below, so the current point starts at (0, 0).
  internal::DrawState s{};
  s.colour = 15;
  s.fill_colour = 15;
  std::memset(s.fill_pattern, 0xFF, sizeof s.fill_pattern);
  s.font = DEFAULT_FONT;
  s.size = 1;
  s.horiz = LEFT_TEXT;
  s.vert = TOP_TEXT;
  s.result = GR_OK;
  return s;
}

}  // namespace

namespace internal {

DrawState& state() {
  // Built on the first call, so the setters work even before open().
  static DrawState drawing_state = initial_state();
  return drawing_state;
}

void reset_state() {
  // initial_state() sets the result to GR_OK, so the old one is carried across the reset.
  const int result = state().result;
  state() = initial_state();
  state().result = result;
}

}  // namespace internal

// ---- set-up ----

int register_driver() {
  return 0;
}
int register_font() {
  return GOTHIC_FONT;
}

void detect(int* adapter, int* mode) {
  const bool present = platform::display_available();
  if (adapter) *adapter = present ? VGA : GR_NOT_DETECTED;
  if (mode) *mode = present ? VGA_HIGH_MODE : 0;
}

// The display is opened only once adapter and mode have passed, so a refused request never reaches
// the platform.
static int open_error(int adapter, int mode) {
  if (adapter != EGA && adapter != VGA) return GR_INVALID_DRIVER;
  if (mode != HIGH_MODE) return GR_INVALID_MODE;
  if (!platform::display_open()) return GR_NOT_DETECTED;
  return GR_OK;
}

void open(int adapter, int mode, const char* /*driver_dir: the driver is built in*/) {
  internal::state().result = open_error(adapter, mode);
  // A failure returns before the drawing state, palette and pixels are reset.
  if (internal::state().result != GR_OK) return;
  internal::reset_state();
  platform::Frame& frame = platform::frame();
  std::memcpy(frame.palette, DEFAULT_PALETTE, sizeof frame.palette);
  std::memset(frame.pixels, 0, sizeof frame.pixels);
  platform::frame_changed();
}

int result() {
  return internal::state().result;
}

void close() {
  platform::display_close();
}

// ---- drawing state ----

void set_colour(int c) {
  // Wraps into the 16 palette entries: 17 gives 1.
  internal::state().colour = c & 15;
}
int colour() {
  return internal::state().colour;
}

void set_text_style(int font, int /*direction: only horizontal text is drawn*/, int size) {
  internal::DrawState& s = internal::state();
  const bool built_in = font == DEFAULT_FONT || font == GOTHIC_FONT;
  s.font = built_in ? font : DEFAULT_FONT;  // SMALL_FONT and the rest: font 0 at size 1
  // Stays within 1 to 10, the range in which the Gothic font looks up SIZE_FACTOR: 0 becomes 1 and
  // 12 becomes 10.
  s.size = !built_in ? 1 : size < 1 ? 1 : size > MAX_TEXT_SIZE ? MAX_TEXT_SIZE : size;
}

// Stored unchecked: justify_offset() takes a value that is neither the start nor the centre one as
// the far edge.
void set_text_justify(int horiz, int vert) {
  internal::state().horiz = horiz;
  internal::state().vert = vert;
}

void move_to(int x, int y) {
  internal::state().cur_x = x;
  internal::state().cur_y = y;
}
int current_x() {
  return internal::state().cur_x;
}
int current_y() {
  return internal::state().cur_y;
}

void set_palette(int entry, int ega_value) {
  if (entry < 0 || entry > 15) return;
  // Only the low six bits count, so 64 becomes 0.
  platform::frame().palette[entry] = static_cast<uint8_t>(ega_value & 63);
  platform::frame_changed();
}

}  // namespace gfx
