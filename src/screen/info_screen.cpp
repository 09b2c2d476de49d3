// The information page: title, version, how to play, two notes on the computer's play and a
// credit block, shown over the whole screen until a mouse button is pressed.
#include "screen/info_screen.h"

#include "core/version.h"

#include "gfx/gfx.h"
#include "input/buttons.h"
#include "input/mouse.h"
#include "platform/platform.h"
#include "screen/menu_buttons.h"

// Lines are 9 pixels apart, paragraphs 19, and the credit block of six lines starts 39 below
// the text; its last line tells the full-screen keys. The line that names what the game runs
// on comes from the platform the program is built for, when the page is drawn.
const InfoLine info_lines[INFO_LINES] = {
    {110, 65, 15, "Version " DROPLINE_VERSION "  by The Dropline authors"},
    {50, 84, 15, "The object of Dropline is to get  four  pieces in row horizontally,"},
    {50, 93, 15, "vertically or diagonally before the computer can do the same."},
    {50, 112, 15, "Picture the game board as standing  upright  in front of you.  When"},
    {50, 121, 15, "you drop a piece in a column, it will fall down to the lowest point"},
    {50, 130, 15, "in that column."},
    {50, 149, 15, "You may notice that Dropline does not  block your win occasionally."},
    {50, 158, 15, "Usually this is because you  would  win on the next move even if it"},
    {50, 167, 15, "did block the win and it tries to throw you off by moving somewhere"},
    {50, 176, 15, "else.  This is NOT a bug."},
    {50, 195, 15, "The difference  between  SLOW and FAST  is the number of moves that"},
    {50, 204, 15, "Dropline will look ahead. In SLOW mode Dropline will look ahead one"},
    {50, 213, 15, "more move than FAST mode when it has two (or more) moves with equal"},
    {50, 222, 15, "weight."},
    {140, 261, 7, "Dropline"},
    {140, 270, 7, "27 Juniper Hollow Road"},
    {140, 279, 7, "Fairhaven, VT 05999"},
    {50, 298, 7, nullptr},
    {50, 307, 7, "Its source comes with its tests and dropline-search, a search tool."},
    {50, 316, 7, "F11 or Alt+Enter switches between the window and full screen."},
};

const char* info_text(const InfoLine& line) {
  return line.text != nullptr ? line.text : platform::build_credit();
}

namespace {

void draw_page() {
  gfx::set_fill_style(gfx::SOLID_FILL, 1);
  gfx::bar(0, 0, 640, 350);
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 6);
  gfx::set_colour(9);
  gfx::text(180, 2, "Dropline");
  gfx::set_colour(15);
  gfx::set_text_style(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 1);
  for (const InfoLine& line : info_lines) {
    gfx::set_colour(line.colour);
    gfx::text(line.x, line.y, info_text(line));
  }
  gfx::set_colour(15);
  draw_button(continue_button, 0);
}

}  // namespace

// The press that chose INFO must be let go first, or it would end the page at once. The press
// that ends the page is left to the caller.
void show_info_screen() {
  mouse_wait_release();
  draw_page();
  Press press{};  // any button anywhere ends the page; so does a quit request
  wait_for_press(&press);
}
