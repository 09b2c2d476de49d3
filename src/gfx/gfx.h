// Graphics services: our own renderer for the 640 x 350, 16-colour screen.
//
// It keeps one program-wide drawing state (colour, fill, text font, size, justification,
// current point) and draws into the platform's video memory. Every operation clips at the
// screen edges. Circles and arcs are corrected for the screen's aspect: the vertical radius is
// the horizontal one times 0.775, rounded down.
#pragma once

#include <cstdint>

namespace gfx {

constexpr int EGA = 3;  // adapter numbers as detection reports them
constexpr int VGA = 9;
constexpr int HIGH_MODE = 1;      // 640 x 350 in 16 colours
constexpr int VGA_HIGH_MODE = 2;  // the mode detection reports for VGA (640 x 480, not offered)

// result() codes
constexpr int GR_OK = 0;
constexpr int GR_NOT_DETECTED = -2;    // no screen can be shown
constexpr int GR_INVALID_DRIVER = -4;  // the adapter is neither EGA nor VGA
constexpr int GR_INVALID_MODE = -10;   // a mode other than HIGH_MODE

constexpr int DEFAULT_FONT = 0;  // 8 x 8 bitmap font, a cell of 8n x 8n at size n
constexpr int SMALL_FONT = 1;    // not provided: selecting it gives font 0 at size 1
constexpr int GOTHIC_FONT = 4;   // stroked Gothic font

constexpr int HORIZ_DIR = 0;

// Text justification; any other value puts (x, y) at the text's right or bottom edge.
constexpr int LEFT_TEXT = 0;    // horizontal
constexpr int CENTER_TEXT = 1;  // both directions
constexpr int TOP_TEXT = 2;     // vertical

constexpr int EMPTY_FILL = 0;  // everything colour 0
constexpr int SOLID_FILL = 1;
constexpr int CLOSE_DOT_FILL = 11;  // 88 00 22 00 88 00 22 00

constexpr int COPY_PUT = 0;  // put_image replaces every pixel; it offers no other mode

// ---- set-up ----
// Register the built-in display driver (0 or more) and Gothic font (its number, 4).
int register_driver();
int register_font();
// Detect the adapter: EGA or VGA with HIGH_MODE, or a negative adapter number when no
// screen can be shown.
void detect(int* adapter, int* mode);
// Open the screen; afterwards result() is 0, or negative on failure. Resets the drawing
// state: colour 15, solid fill in 15, font 0 at size 1, left/top, the default palette,
// current point (0, 0), the screen cleared to colour 0.
void open(int adapter, int mode, const char* driver_dir);
int result();
void close();

// ---- drawing state ----
void set_colour(int c);
int colour();
void set_fill_style(int style, int c);  // EMPTY_FILL, SOLID_FILL or CLOSE_DOT_FILL; others solid
void set_fill_pattern(const uint8_t pattern[8], int c);
void set_text_style(int font, int direction, int size);
void set_text_justify(int horiz, int vert);
void move_to(int x, int y);
int current_x();
int current_y();
void set_palette(int entry, int ega_value);

// ---- drawing ----
void bar(int left, int top, int right, int bottom);  // fill only, corners included
void bar3d(int left, int top, int right, int bottom, int depth, bool top_face);
void line(int x0, int y0, int x1, int y1);  // end points included
void line_to(int x, int y);                 // and moves the current point there
void rectangle(int left, int top, int right, int bottom);
void circle(int x, int y, int radius);
void arc(int x, int y, int start_angle, int end_angle, int radius);  // counter-clockwise
void flood_fill(int x, int y, int border);
void put_pixel(int x, int y, int c);
int get_pixel(int x, int y);  // -1 off screen

// ---- text ----
void text(int x, int y, const char* s);  // glyph pixels only, in the drawing colour
int text_width(const char* s);
int text_height(const char* s);

// ---- images ----
// Bytes needed to save the rectangle (corners included).
unsigned image_size(int left, int top, int right, int bottom);
void save_image(int left, int top, int right, int bottom, void* buffer);
// Copies a saved image back with its top left at (x, y), clipped; draws nothing for an op
// other than COPY_PUT or a buffer that save_image did not fill.
void put_image(int x, int y, const void* buffer, int op);

}  // namespace gfx
