// Placeholder so the tree links while this part is being written.
#include "screen/gfx.h"
namespace gfx {
// Takes the drawing calls without painting and answers queries with constants: colour gives 15
// whatever set_colour was passed, and no state is kept, so no call depends on an earlier one.
int register_driver() { return 0; }
int register_font() { return 4; }
void detect(int* a, int* m) { *a = VGA; *m = HIGH_MODE; }
void open(int, int, const char*) {}
int result() { return 0; }
void close() {}
void set_colour(int) {}
int colour() { return 15; }
void set_fill_style(int, int) {}
void set_fill_pattern(const uint8_t*, int) {}
void set_text_style(int, int, int) {}
void set_text_justify(int, int) {}
void move_to(int, int) {}
int current_x() { return 0; }
int current_y() { return 0; }
void set_palette(int, int) {}
void bar(int, int, int, int) {}
void bar3d(int, int, int, int, int, bool) {}
void line(int, int, int, int) {}
void line_to(int, int) {}
void rectangle(int, int, int, int) {}
void circle(int, int, int) {}
void arc(int, int, int, int, int) {}
void flood_fill(int, int, int) {}
void put_pixel(int, int, int) {}
int get_pixel(int, int) { return 0; }
void text(int, int, const char*) {}
// With no width or height, a box sized from its text keeps only its margins, such as 0 + 6.
int text_width(const char*) { return 0; }
int text_height(const char*) { return 0; }
// A buffer sized by this gets four bytes, and save_image writes none of them.
unsigned image_size(int, int, int, int) { return 4; }
void save_image(int, int, int, int, void*) {}
void put_image(int, int, const void*, int) {}
}  // namespace gfx
