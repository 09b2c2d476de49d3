// Flood fill and the fill patterns.
#include <gtest/gtest.h>

#include <cstdint>

#include "gfx/gfx.h"
#include "gfx_test_support.h"
#include "platform/platform.h"

namespace {

using gfx_test::Box;
using gfx_test::pixels_of;

class GfxFill : public gfx_test::OpenScreen {};

constexpr uint8_t HALFTONE[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

bool inside(const Box& inner, const Box& outer) {
  return inner.left > outer.left && inner.right < outer.right && inner.top > outer.top &&
         inner.bottom < outer.bottom;
}

TEST_F(GfxFill, FloodFillStaysInsideCirclesOfEverySize) {
  for (int r = 2; r <= 60; ++r) {
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::set_colour(7);
    gfx::circle(320, 175, r);
    gfx::set_fill_style(gfx::SOLID_FILL, 4);
    gfx::flood_fill(320, 175, 7);
    const Box fill = pixels_of(4);
    ASSERT_GT(fill.count, 0) << r;
    ASSERT_TRUE(inside(fill, pixels_of(7))) << "the fill leaked out of radius " << r;
  }
}

// A hole of the board: the crescent between the circle and an arc inside it is filled black
// and the rest of the disc with a halftone, neither reaching outside the circle.
TEST_F(GfxFill, FloodFillOfTheCrescentBetweenAnArcAndACircle) {
  gfx_test::paint_screen(3);
  gfx::set_colour(15);
  gfx::arc(100 + 4, 100 - 4, 145, 310, 18);
  gfx::circle(100, 100, 18);
  gfx::set_fill_pattern(HALFTONE, 9);
  gfx::flood_fill(100, 100, 15);
  gfx::set_fill_style(gfx::SOLID_FILL, 0);
  gfx::flood_fill(100 - 17, 100, 15);
  const Box rim = pixels_of(15);
  const Box halftone = pixels_of(9);
  EXPECT_TRUE(inside(halftone, rim));
  EXPECT_GT(halftone.count, 250);  // the black crescent is cut off from the rest of the disc
  const Box black = pixels_of(0);
  EXPECT_GT(black.count, 0);
  EXPECT_GE(black.left, rim.left);
  EXPECT_LE(black.right, rim.right);
  EXPECT_LE(black.bottom, rim.bottom);
  EXPECT_EQ(gfx::get_pixel(100 - 19, 100), 3);
  EXPECT_EQ(gfx::get_pixel(100, 100 + 14), 3);
}

TEST_F(GfxFill, FloodFillDoesNothingFromABorderPixelOrOffScreen) {
  gfx::set_colour(7);
  gfx::rectangle(10, 10, 50, 50);
  gfx::set_fill_style(gfx::SOLID_FILL, 4);
  gfx::flood_fill(10, 30, 7);
  gfx::flood_fill(-1, 30, 7);
  gfx::flood_fill(30, 350, 7);
  EXPECT_EQ(pixels_of(4).count, 0);
}

// Fill colour equal to the border, and fill-coloured pixels already in the region: the fill
// still ends and covers exactly the region.
TEST_F(GfxFill, FloodFillEndsWhenFillAndRegionShareColours) {
  gfx::set_colour(7);
  gfx::rectangle(10, 10, 50, 50);
  gfx::put_pixel(20, 20, 4);
  gfx::put_pixel(21, 20, 4);
  gfx::set_fill_style(gfx::SOLID_FILL, 4);
  gfx::flood_fill(30, 30, 7);
  EXPECT_EQ(pixels_of(4).count, 39 * 39);

  gfx::set_fill_style(gfx::SOLID_FILL, 7);
  gfx::flood_fill(30, 30, 7);
  EXPECT_EQ(pixels_of(7).count, 41 * 41);
  EXPECT_EQ(gfx::get_pixel(60, 60), 0);
}

// The halftone writes colour 0 into half the region; with 0 as the border those pixels must
// not cut the region apart.
TEST_F(GfxFill, FloodFillWithAPatternDecidesTheRegionOnTheScreenAsItWas) {
  gfx_test::paint_screen(1);
  gfx::set_colour(0);
  gfx::rectangle(100, 100, 140, 130);
  gfx::set_fill_pattern(HALFTONE, 9);
  gfx::flood_fill(120, 115, 0);
  EXPECT_EQ(pixels_of(9).count, 39 * 29 / 2);  // (101, 101) has an even sum
  EXPECT_EQ(pixels_of(1).count, gfx_test::W * gfx_test::H - 41 * 31);
}

TEST_F(GfxFill, FloodFillCanCoverTheWholeScreen) {
  gfx::set_fill_style(gfx::SOLID_FILL, 6);
  gfx::flood_fill(320, 175, 15);
  EXPECT_EQ(pixels_of(6).count, gfx_test::W * gfx_test::H);
}

// The pattern belongs to the screen: a pixel gets the same bit wherever the bar begins.
TEST_F(GfxFill, PatternsAreAnchoredToScreenCoordinates) {
  struct Case {
    const char* name;
    bool user;
    int style;
    uint8_t rows[8];
  };
  const Case cases[] = {
      {"close dots", false, gfx::CLOSE_DOT_FILL, {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0}},
      {"halftone", true, 0, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},
      {"solid", false, gfx::SOLID_FILL, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
  };
  const int origins[][2] = {{0, 0}, {3, 5}, {13, 22}};
  for (const Case& c : cases) {
    for (const auto& o : origins) {
      gfx_test::paint_screen(1);
      if (c.user) {
        gfx::set_fill_pattern(c.rows, 9);
      } else {
        gfx::set_fill_style(c.style, 9);
      }
      gfx::bar(o[0], o[1], o[0] + 20, o[1] + 20);
      for (int y = o[1]; y <= o[1] + 20; ++y) {
        for (int x = o[0]; x <= o[0] + 20; ++x) {
          const int expected = (c.rows[y % 8] >> (7 - x % 8)) & 1 ? 9 : 0;
          ASSERT_EQ(gfx::get_pixel(x, y), expected) << c.name << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(GfxFill, HalftoneColoursThePixelsWithOddCoordinateSums) {
  gfx::set_fill_pattern(HALFTONE, 9);
  gfx::bar(444, 15, 613, 47);
  for (int y = 15; y <= 47; ++y) {
    for (int x = 444; x <= 613; ++x) ASSERT_EQ(gfx::get_pixel(x, y), (x + y) % 2 ? 9 : 0);
  }
}

TEST_F(GfxFill, FloodFillUsesTheAnchoredPattern) {
  gfx::set_colour(15);
  gfx::rectangle(9, 9, 30, 30);
  gfx::set_fill_style(gfx::CLOSE_DOT_FILL, 3);
  gfx::flood_fill(20, 20, 15);
  EXPECT_EQ(gfx::get_pixel(16, 16), 3);  // row 0x88, bit 7
  EXPECT_EQ(gfx::get_pixel(20, 16), 3);  // bit 3
  EXPECT_EQ(gfx::get_pixel(18, 18), 3);  // row 0x22, bit 5
  EXPECT_EQ(gfx::get_pixel(17, 16), 0);
  EXPECT_EQ(gfx::get_pixel(16, 17), 0);
}

}  // namespace
