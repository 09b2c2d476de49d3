#include "platform/common/changed_area.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int BLOCKS_X = SCREEN_W / CHANGE_BLOCK_W;
constexpr int BLOCKS_Y = (SCREEN_H + CHANGE_BLOCK_H - 1) / CHANGE_BLOCK_H;
static_assert(SCREEN_W % CHANGE_BLOCK_W == 0, "blocks cover the rows exactly");

using Marks = bool[BLOCKS_Y][BLOCKS_X];

// Marks the blocks of row y where a pixel's shown colour changed. With the same colours
// throughout, a change of index is a change; otherwise each pixel's colour is compared.
void mark_row(const uint8_t* before, const uint8_t* after, const uint32_t (&was)[16],
              const uint32_t (&now)[16], bool same_colours, bool (&marks)[BLOCKS_X]) {
  if (same_colours && std::memcmp(before, after, SCREEN_W) == 0) return;
  for (int b = 0; b < BLOCKS_X; ++b) {
    if (marks[b]) continue;
    const int x0 = b * CHANGE_BLOCK_W;
    if (same_colours) {
      marks[b] = std::memcmp(before + x0, after + x0, CHANGE_BLOCK_W) != 0;
      continue;
    }
    for (int x = x0; x < x0 + CHANGE_BLOCK_W && !marks[b]; ++x) {
      marks[b] = was[before[x] & 15] != now[after[x] & 15];
    }
  }
}

// Runs of marked blocks in each band of rows, a run joined to the rectangle above it when
// both span the same blocks.
std::vector<Rect> rectangles(const Marks& marks) {
  std::vector<Rect> out;
  std::vector<size_t> open;  // rectangles that end at the band above
  for (int by = 0; by < BLOCKS_Y; ++by) {
    std::vector<size_t> next;
    const int y = by * CHANGE_BLOCK_H, h = std::min(CHANGE_BLOCK_H, SCREEN_H - y);
    for (int bx = 0; bx < BLOCKS_X;) {
      if (!marks[by][bx]) {
        ++bx;
        continue;
      }
      int end = bx;
      while (end < BLOCKS_X && marks[by][end]) ++end;
      const Rect run{bx * CHANGE_BLOCK_W, y, (end - bx) * CHANGE_BLOCK_W, h};
      size_t joined = out.size();
      for (size_t i : open) {
        if (out[i].x == run.x && out[i].w == run.w) joined = i;
      }
      if (joined < out.size()) {
        out[joined].h += h;
      } else {
        out.push_back(run);
      }
      next.push_back(joined);
      bx = end;
    }
    open = next;
  }
  return out;
}

}  // namespace

std::vector<Rect> take_changes(ShownPicture& shown, const uint8_t (*pixels)[SCREEN_W],
                               const uint32_t (&colour)[16]) {
  std::vector<Rect> out;
  if (!shown.known) {
    out.push_back(Rect{0, 0, SCREEN_W, SCREEN_H});
  } else {
    const bool same = std::memcmp(shown.colour, colour, sizeof colour) == 0;
    Marks marks{};
    for (int y = 0; y < SCREEN_H; ++y) {
      mark_row(shown.pixels[y], pixels[y], shown.colour, colour, same, marks[y / CHANGE_BLOCK_H]);
    }
    out = rectangles(marks);
  }
  std::memcpy(shown.pixels, pixels, sizeof shown.pixels);
  std::memcpy(shown.colour, colour, sizeof shown.colour);
  shown.known = true;
  return out;
}

}  // namespace platform
