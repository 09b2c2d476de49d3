// Flood fill: the 4-connected region of pixels that are not the border colour, around a seed,
// takes the current fill.
//
// Which pixels belong to the region is decided on the screen as it was before the fill: a
// pixel joins the region when it is first reached, is marked visited and painted at once, and
// is never looked at again. So the fill ends even when the fill colour is the border colour or
// the region already holds pixels of the fill colour. The work list is a fixed static stack
// that can hold every pixel of the screen, each pixel entering it at most once.
#include <cstdint>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/internal.h"
#include "platform/platform.h"

namespace gfx {

namespace {

using internal::H;
using internal::W;

struct Pixel {
  int16_t x, y;
};

struct FloodWork {
  bool visited[H][W];
  Pixel stack[W * H];
  int depth;
};

FloodWork& work() {
  static FloodWork flood_work;
  return flood_work;
}

// Takes (x, y) into the region if it is on screen, unvisited and not the border colour.
void reach(FloodWork& w, int x, int y, int border) {
  if (!internal::on_screen(x, y) || w.visited[y][x]) return;
  uint8_t& pixel = platform::frame().pixels[y][x];
  if (pixel == border) return;
  w.visited[y][x] = true;
  pixel = internal::fill_at(x, y);
  w.stack[w.depth++] = Pixel{static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

}  // namespace

void flood_fill(int x, int y, int border) {
  if (!internal::on_screen(x, y)) return;
  const int edge = border;  // outside 0 to 15 no pixel is border
  if (platform::frame().pixels[y][x] == edge) return;
  FloodWork& w = work();
  std::memset(w.visited, 0, sizeof w.visited);
  w.depth = 0;
  reach(w, x, y, edge);
  while (w.depth > 0) {
    const Pixel p = w.stack[--w.depth];
    reach(w, p.x - 1, p.y, edge);
    reach(w, p.x + 1, p.y, edge);
    reach(w, p.x, p.y - 1, edge);
    reach(w, p.x, p.y + 1, edge);
  }
  platform::frame_changed();
}

}  // namespace gfx
