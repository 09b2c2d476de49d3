// What a present sends again: the blocks of the picture whose shown colour changed, for drawing,
// the hand and the palette alike, covering every changed pixel and nothing that did not change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/random.h"
#include "platform/common/changed_area.h"

namespace {

using platform::Rect;
using platform::SCREEN_H;
using platform::SCREEN_W;
using platform::ShownPicture;

struct Picture {
  uint8_t px[SCREEN_H][SCREEN_W];
  uint32_t colour[16];
};

Picture base_picture() {
  Picture p{};
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) p.px[y][x] = static_cast<uint8_t>((x / 40 + y / 50) % 8);
  for (uint32_t i = 0; i < 16; ++i) p.colour[i] = 0xFF000000u | i * 0x0F0F0Fu;
  return p;
}

// The changes from a shown base picture to the same picture after `edit`.
std::vector<Rect> changes_after(const std::function<void(Picture&)>& edit, Picture* out = nullptr) {
  static ShownPicture shown;
  shown = ShownPicture{};
  Picture p = base_picture();
  platform::take_changes(shown, p.px, p.colour);
  edit(p);
  if (out != nullptr) *out = p;
  return platform::take_changes(shown, p.px, p.colour);
}

bool inside(const Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

struct Case {
  std::string name;
  std::function<void(Picture&)> edit;
  std::vector<Rect> want;
};

class TakeChanges : public ::testing::TestWithParam<Case> {};

TEST_P(TakeChanges, GivesTheBlocksThatChanged) {
  const std::vector<Rect> got = changes_after(GetParam().edit);
  ASSERT_EQ(got.size(), GetParam().want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    const Rect &g = got[i], &w = GetParam().want[i];
    EXPECT_TRUE(g.x == w.x && g.y == w.y && g.w == w.w && g.h == w.h)
        << i << ": " << g.x << "," << g.y << " " << g.w << "x" << g.h;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TakeChanges,
    ::testing::Values(
        Case{"Nothing", [](Picture&) {}, {}},
        Case{"OnePixel", [](Picture& p) { p.px[20][40] = 15; }, {{32, 14, 32, 14}}},
        // The last band of rows is 350 - 24 * 14 = 14 high; the last column's block ends at 640.
        Case{"LastPixel", [](Picture& p) { p.px[349][639] = 15; }, {{608, 336, 32, 14}}},
        // A 16 x 16 hand across a block corner: two by two blocks, one rectangle.
        Case{"HandBox",
             [](Picture& p) {
               for (int y = 20; y < 36; ++y) std::memset(&p.px[y][56], 15, 16);
             },
             {{32, 14, 64, 28}}},
        // The picture uses entries 0 to 7 only.
        Case{"UnusedEntry", [](Picture& p) { p.colour[9] = 0xFF123456u; }, {}},
        // A different index of the same colour shows the same.
        Case{"SameColourOtherIndex",
             [](Picture& p) {
               p.colour[12] = p.colour[p.px[0][0]];
               p.px[0][0] = 12;
             },
             {}},
        // Two entries swap colours and their pixels swap indices: every pixel shows as before.
        Case{"SwappedEntriesAndPixels",
             [](Picture& p) {
               std::swap(p.colour[2], p.colour[3]);
               for (auto& row : p.px)
                 for (uint8_t& i : row) i = i == 2 ? 3 : i == 3 ? 2 : i;
             },
             {}},
        // An entry given the colour it had is no change; the drawing beside it is.
        Case{"EntryGivenItsOwnColour",
             [](Picture& p) {
               p.colour[3] = base_picture().colour[3];
               p.colour[4] = 0xFF000000u | 4 * 0x0F0F0Fu;
               p.px[0][0] = 15;
             },
             {{0, 0, 32, 14}}},
        Case{"TwoApart",
             [](Picture& p) {
               p.px[0][0] = 15;
               p.px[0][639] = 15;
             },
             {{0, 0, 32, 14}, {608, 0, 32, 14}}}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(TakeChangesFirst, ShowsTheWholeFrameAndThenNothing) {
  ShownPicture shown;
  const Picture p = base_picture();
  const std::vector<Rect> first = platform::take_changes(shown, p.px, p.colour);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].w * first[0].h, SCREEN_W * SCREEN_H);
  EXPECT_TRUE(platform::take_changes(shown, p.px, p.colour).empty());
}

// After a palette change and scattered drawing, every pixel whose colour changed is in exactly
// one rectangle, and every block of every rectangle holds such a pixel.
class TakeChangesCover : public ::testing::TestWithParam<Case> {};

TEST_P(TakeChangesCover, EveryChangedPixelOnceAndNoIdleBlock) {
  Picture before = base_picture(), after{};
  const std::vector<Rect> got = changes_after(GetParam().edit, &after);
  for (int y = 0; y < SCREEN_H; ++y) {
    for (int x = 0; x < SCREEN_W; ++x) {
      if (before.colour[before.px[y][x]] == after.colour[after.px[y][x]]) continue;
      int covering = 0;
      for (const Rect& r : got) covering += inside(r, x, y) ? 1 : 0;
      ASSERT_EQ(covering, 1) << x << "," << y;
    }
  }
  for (const Rect& r : got) {
    for (int by = r.y; by < r.y + r.h; by += platform::CHANGE_BLOCK_H) {
      for (int bx = r.x; bx < r.x + r.w; bx += platform::CHANGE_BLOCK_W) {
        bool changed = false;
        for (int y = by; y < std::min(by + platform::CHANGE_BLOCK_H, SCREEN_H); ++y)
          for (int x = bx; x < bx + platform::CHANGE_BLOCK_W; ++x)
            changed |= before.colour[before.px[y][x]] != after.colour[after.px[y][x]];
        EXPECT_TRUE(changed) << "block " << bx << "," << by;
      }
    }
  }
}

void scatter(Picture& p, uint8_t index) {
  seed_random(11);
  for (int i = 0; i < 40; ++i) p.px[random_upto(349)][random_upto(639)] = index;
}

INSTANTIATE_TEST_SUITE_P(
    Edits, TakeChangesCover,
    ::testing::Values(Case{"Recoloured",
                           [](Picture& p) {
                             p.colour[5] = 0xFFABCDEFu;
                             scatter(p, 14);
                           },
                           {}},
                      // Drawn in the entry that changes, over pixels of the one it swaps with.
                      Case{"TwoSwapColours",
                           [](Picture& p) {
                             std::swap(p.colour[2], p.colour[3]);
                             scatter(p, 3);
                           },
                           {}}),
    [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// A palette change touches what the pictures shown since hold: a block drawn in an entry in one
// present is shown again when that entry is recoloured in a later one, and a block drawn over is
// not shown again for an entry it no longer holds.
TEST(TakeChangesLater, PaletteChangeFollowsWhatWasDrawn) {
  ShownPicture shown;
  Picture p = base_picture();
  platform::take_changes(shown, p.px, p.colour);
  p.px[100][100] = 9;
  for (int y = 294; y < 308; ++y) std::memset(p.px[y], 1, 32);  // held entries 5 and 6
  platform::take_changes(shown, p.px, p.colour);
  p.colour[9] = 0xFF102030u;
  p.colour[6] = 0xFF405060u;
  const std::vector<Rect> got = platform::take_changes(shown, p.px, p.colour);
  const auto shown_again = [&got](int x, int y) {
    return std::any_of(got.begin(), got.end(), [x, y](const Rect& r) { return inside(r, x, y); });
  };
  EXPECT_TRUE(shown_again(100, 100));
  EXPECT_FALSE(shown_again(0, 300));
  EXPECT_TRUE(shown_again(0, 310));  // below, the block still holds entry 6
}

}  // namespace
