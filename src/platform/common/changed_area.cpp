#include "platform/common/changed_area.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr int BLOCKS_X = CHANGE_BLOCKS_X;
constexpr int BLOCKS_Y = (SCREEN_H + CHANGE_BLOCK_H - 1) / CHANGE_BLOCK_H;
static_assert(SCREEN_W % CHANGE_BLOCK_W == 0, "blocks cover the rows exactly");

using Marks = bool[BLOCKS_Y][BLOCKS_X];

// The entries whose colour differs between the two palettes (bit i: entry i).
uint16_t recoloured_entries(const uint32_t (&was)[16], const uint32_t (&now)[16]) {
  uint16_t mask = 0;
  for (int i = 0; i < 16; ++i) {
    if (was[i] != now[i]) mask = static_cast<uint16_t>(mask | 1u << i);
  }
  return mask;
}

// The entries the pixels of one block's columns of a row hold.
uint16_t entries_in(const uint8_t* pixels) {
  unsigned mask = 0;
  for (int x = 0; x < CHANGE_BLOCK_W; ++x) mask |= 1u << (pixels[x] & 15);
  return static_cast<uint16_t>(mask);
}

void note_entries(ShownPicture& shown, const uint8_t (*pixels)[SCREEN_W]) {
  for (int y = 0; y < SCREEN_H; ++y) {
    for (int b = 0; b < BLOCKS_X; ++b)
      shown.entries[y][b] = entries_in(pixels[y] + b * CHANGE_BLOCK_W);
  }
}

bool colour_changed(const uint8_t* before, const uint8_t* after, const uint32_t (&was)[16],
                    const uint32_t (&now)[16]) {
  for (int x = 0; x < CHANGE_BLOCK_W; ++x) {
    if (was[before[x] & 15] != now[after[x] & 15]) return true;
  }
  return false;
}

// Marks the blocks of row y where a pixel's shown colour changed, and notes the entries of the
// blocks whose indices changed. Where the indices stayed, a block changed when it holds an
// entry that was recoloured; where they changed, with the same colours throughout that is a
// change, otherwise each pixel's colour is compared.
void mark_row(ShownPicture& shown, int y, const uint8_t* after, const uint32_t (&now)[16],
              uint16_t recoloured, bool (&marks)[BLOCKS_X]) {
  const uint8_t* before = shown.pixels[y];
  const bool same_row = std::memcmp(before, after, SCREEN_W) == 0;
  if (same_row && recoloured == 0) return;
  for (int b = 0; b < BLOCKS_X; ++b) {
    const int x0 = b * CHANGE_BLOCK_W;
    if (same_row || std::memcmp(before + x0, after + x0, CHANGE_BLOCK_W) == 0) {
      marks[b] = marks[b] || (shown.entries[y][b] & recoloured) != 0;
      continue;
    }
    shown.entries[y][b] = entries_in(after + x0);
    marks[b] =
        marks[b] || recoloured == 0 || colour_changed(before + x0, after + x0, shown.colour, now);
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

void picture_shown_whole(ShownPicture& shown, const uint8_t (*pixels)[SCREEN_W],
                         const uint32_t (&colour)[16]) {
  note_entries(shown, pixels);
  std::memcpy(shown.pixels, pixels, sizeof shown.pixels);
  std::memcpy(shown.colour, colour, sizeof shown.colour);
  shown.known = true;
}

std::vector<Rect> take_changes(ShownPicture& shown, const uint8_t (*pixels)[SCREEN_W],
                               const uint32_t (&colour)[16]) {
  if (!shown.known) {
    picture_shown_whole(shown, pixels, colour);
    return {Rect{0, 0, SCREEN_W, SCREEN_H}};
  }
  const uint16_t recoloured = recoloured_entries(shown.colour, colour);
  Marks marks{};
  for (int y = 0; y < SCREEN_H; ++y) {
    mark_row(shown, y, pixels[y], colour, recoloured, marks[y / CHANGE_BLOCK_H]);
  }
  std::memcpy(shown.pixels, pixels, sizeof shown.pixels);
  std::memcpy(shown.colour, colour, sizeof shown.colour);
  return rectangles(marks);
}

}  // namespace platform
