// dropline-icon: draws the player's piece with the game's own drawing on the headless machine
// and writes it as a square PNG icon of the size asked for, transparent outside the piece's
// circle. Arguments: the size in pixels (16 to 1024) and the path of the PNG.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "board/board.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "picture/area_picture.h"
#include "picture/png_file.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "screen/gfx/gfx.h"
#include "screen/pieces.h"
#include "shell/startup.h"

namespace {

constexpr int16_t COLUMN = 3;
constexpr int16_t ROW = 7;
constexpr int MIN_SIZE = 16;
// The icon's width in frame pixels around the piece (37 across): a small margin all round.
// Its height in rows is that times 350/480, as the screen's pixels are taller than wide.
constexpr double ICON_WIDTH = 40;
constexpr double ICON_HEIGHT = ICON_WIDTH * platform::SCREEN_H / 480;

// The state start-up leaves for drawing pieces: the screen open, the piece colours set.
bool start_up() {
  platform::headless::reset();
  load_program();
  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  if (gfx::result() < 0) return false;
  set_run_values();
  return true;
}

// The pixels inside the piece's circle, rim included: the circle the piece is drawn with,
// filled, on a clear screen.
Opaque piece_circle(const Cell& cell) {
  gfx::set_colour(15);
  gfx::circle(cell.x, cell.y, PIECE_RADIUS);
  gfx::set_fill_style(gfx::SOLID_FILL, 15);
  gfx::flood_fill(cell.x, cell.y, 15);
  const platform::Frame& f = platform::frame();
  Opaque inside(std::size_t{platform::SCREEN_W} * platform::SCREEN_H);
  for (int y = 0; y < platform::SCREEN_H; ++y) {
    for (int x = 0; x < platform::SCREEN_W; ++x) {
      inside[static_cast<std::size_t>(y) * platform::SCREEN_W + x] = f.pixels[y][x] == 15;
    }
  }
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::bar(0, 0, platform::SCREEN_W - 1, platform::SCREEN_H - 1);
  return inside;
}

Image piece_icon(int size) {
  reset_board();
  place_piece(HUMAN, COLUMN, ROW);
  const Cell& cell = board.cells[COLUMN][ROW];
  const Opaque inside = piece_circle(cell);
  draw_piece(COLUMN, ROW);
  const Area area{cell.x + 0.5 - ICON_WIDTH / 2, cell.y + 0.5 - ICON_HEIGHT / 2, ICON_WIDTH,
                  ICON_HEIGHT};
  return area_picture(platform::frame(), inside, area, size, size);
}

bool parse_size(std::string_view text, int& size) {
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), size);
  return fault == std::errc{} && end == text.data() + text.size() && size >= MIN_SIZE &&
         size <= MAX_AREA_SIDE;
}

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc != 3 || !parse_size(argv[1], size)) {
    std::fprintf(stderr, "usage: dropline-icon SIZE OUTPUT.png (SIZE from %d to %d)\n", MIN_SIZE,
                 MAX_AREA_SIDE);
    return 2;
  }
  if (!start_up()) {
    std::fprintf(stderr, "dropline-icon: the headless screen did not open\n");
    return 1;
  }
  const Image icon = piece_icon(size);
  gfx::close();
  if (!write_png(argv[2], icon)) {
    std::fprintf(stderr, "dropline-icon: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
