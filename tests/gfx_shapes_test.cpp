// Bars, lines, rectangles, 3-D bars, circles and arcs, and clipping at the screen edges.
#include <gtest/gtest.h>

#include <climits>

#include "gfx/gfx.h"
#include "gfx_test_support.h"
#include "platform/platform.h"

namespace {

using gfx_test::Box;
using gfx_test::expect_box;
using gfx_test::pixels_of;

// Draws one shape at a time on an open screen and judges it by the bounding box and the number of
// pixels in its colour. Loops over several cases reopen the screen before each one, which clears
// the pixels and also resets the colour and fill, so colours must be set after the open.
// Coordinates are inclusive at both ends throughout, which is where the extra one in the expected
// counts comes from.
class GfxShapes : public gfx_test::OpenScreen {};

TEST_F(GfxShapes, BarFillsItsCornersAndDrawsNoOutline) {
  gfx::set_colour(4);
  gfx::set_fill_style(gfx::SOLID_FILL, 2);
  gfx::bar(10, 20, 30, 40);
  const Box filled = pixels_of(2);
  expect_box(filled, 10, 20, 30, 40);
  // Both edges belong to the bar: 30 - 10 + 1 = 21 columns, and as many rows.
  EXPECT_EQ(filled.count, 21 * 21);
  EXPECT_EQ(pixels_of(4).count, 0);
}

TEST_F(GfxShapes, RectangleOutlinesIncludeTheCorners) {
  gfx::set_colour(4);
  gfx::rectangle(5, 6, 50, 60);
  const Box outline = pixels_of(4);
  expect_box(outline, 5, 6, 50, 60);
  // The sides are 50 - 5 + 1 = 46 and 60 - 6 + 1 = 55 pixels long. The four corners each lie on
  // two sides, so they are taken off once: 198 in all.
  EXPECT_EQ(outline.count, 2 * 46 + 2 * 55 - 4);
  EXPECT_EQ(gfx::get_pixel(6, 7), 0);
}

TEST_F(GfxShapes, LinesIncludeBothEndsAndStepAlongTheLongerAxis) {
  struct Case {
    int x0, y0, x1, y1, pixels;
  };
  // The count is the larger of the two distances plus one: 10 across and 3 down gives 11, 3 across
  // and 20 up gives 21, and a single point gives 1. The second case is the first with its ends
  // swapped.
  const Case cases[] = {
      {100, 100, 110, 103, 11}, {110, 103, 100, 100, 11}, {50, 200, 53, 180, 21},
      {300, 50, 300, 50, 1},    {10, 10, 40, 40, 31},
  };
  for (const Case& c : cases) {
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::set_colour(14);
    gfx::line(c.x0, c.y0, c.x1, c.y1);
    EXPECT_EQ(gfx::get_pixel(c.x0, c.y0), 14);
    EXPECT_EQ(gfx::get_pixel(c.x1, c.y1), 14);
    EXPECT_EQ(pixels_of(14).count, c.pixels) << c.x0 << "," << c.y0 << " " << c.x1 << "," << c.y1;
  }
}

TEST_F(GfxShapes, LineToDrawsFromTheCurrentPointAndMovesIt) {
  gfx::set_colour(9);
  gfx::move_to(200, 200);
  gfx::line_to(210, 200);
  EXPECT_EQ(gfx::current_x(), 210);
  EXPECT_EQ(gfx::current_y(), 200);
  gfx::line_to(210, 220);
  expect_box(pixels_of(9), 200, 200, 210, 220);
  // The second line has 21 pixels but shares the corner (210, 200) with the first, so it adds only
  // 20.
  EXPECT_EQ(pixels_of(9).count, 11 + 20);
}

// The board's frame: front (12,15)-(417,290), depth 10, so the edges recede 10 right and
// floor(30 / 4) = 7 up.
TEST_F(GfxShapes, Bar3dOutlinesTheSideAndTopFacesBehindTheFilledFront) {
  gfx::set_colour(15);
  gfx::set_fill_style(gfx::CLOSE_DOT_FILL, 3);
  gfx::bar3d(12, 15, 417, 290, 10, true);
  expect_box(pixels_of(15), 12, 8, 427, 290);
  // The receding corners are the front ones shifted by (10, -7): (417, 290) becomes (427, 283),
  // (417, 15) becomes (427, 8) and (12, 15) becomes (22, 8).
  const int corners[][2] = {{12, 15}, {417, 290}, {427, 283}, {427, 8}, {22, 8}, {417, 15}};
  for (const auto& p : corners) EXPECT_EQ(gfx::get_pixel(p[0], p[1]), 15) << p[0] << "," << p[1];
  EXPECT_EQ(gfx::get_pixel(422, 150), 0);  // the side face is only outlined
  EXPECT_EQ(gfx::get_pixel(200, 12), 0);   // and so is the top face
  EXPECT_EQ(gfx::get_pixel(16, 16), 3);    // front filled: row 16 is 0x88, x 16 takes bit 7
  EXPECT_EQ(gfx::get_pixel(17, 16), 0);
}

TEST_F(GfxShapes, Bar3dWithoutTopDrawsOnlyTheSideFace) {
  gfx::set_colour(15);
  gfx::bar3d(12, 15, 417, 290, 10, false);
  EXPECT_EQ(gfx::get_pixel(427, 8), 15);
  EXPECT_EQ(gfx::get_pixel(427, 283), 15);
  EXPECT_EQ(gfx::get_pixel(200, 8), 0);
  EXPECT_EQ(gfx::get_pixel(22, 8), 0);
  // An edge from (417, 15) to (427, 8) would be about 2 rows up after 3 columns, which is this
  // pixel.
  EXPECT_EQ(gfx::get_pixel(420, 13), 0);  // no slanted edge from the top right corner
}

TEST_F(GfxShapes, CirclesAreSquashedToThreeQuartersHeight) {
  struct Case {
    int r, vertical;
  };
  // The vertical radii fit 0.775 times r, rounded down: 18 gives 13.95 and so 13, while 200 gives
  // 155 where an exact three quarters would give 150. Radius 1 flattens to a single row.
  const Case cases[] = {{18, 13}, {40, 31}, {10, 7}, {4, 3}, {1, 0}, {0, 0}, {200, 155}};
  for (const Case& c : cases) {
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::set_colour(7);
    gfx::circle(320, 175, c.r);
    SCOPED_TRACE(c.r);
    expect_box(pixels_of(7), 320 - c.r, 175 - c.vertical, 320 + c.r, 175 + c.vertical);
  }
}

// Each outline pixel touches at least two others (8-neighbourhood): no gaps and no loose ends.
TEST_F(GfxShapes, CircleOutlinesAreClosedCurves) {
  // Radius 1 is left out because its outline is one row of at most three pixels, whose ends cannot
  // have two neighbours. At radius 60 the outline reaches 60 pixels sideways and about 46 up and
  // down, so the scanned area holds every outline whole.
  for (int r = 2; r <= 60; ++r) {
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::circle(320, 175, r);
    for (int y = 175 - 50; y <= 175 + 50; ++y) {
      for (int x = 320 - 64; x <= 320 + 64; ++x) {
        if (gfx::get_pixel(x, y) != 15) continue;
        int neighbours = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx)
            neighbours += (dx || dy) && gfx::get_pixel(x + dx, y + dy) == 15;
        }
        ASSERT_GE(neighbours, 2) << "radius " << r << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(GfxShapes, ArcsRunCounterClockwiseFromThreeOClockWithYUp) {
  struct Case {
    int from, to;
    int left, top, right, bottom;  // offsets from the centre
  };
  // Screen rows grow downwards, so the upper half of the circle has negative offsets. An end angle
  // below the start runs on through 360: 270 to 90 covers the right half, as does -90 to 90.
  // Angles above 360 wrap, so 450 to 540 equals 90 to 180.
  const Case cases[] = {
      {0, 90, 0, -13, 18, 0},    {90, 180, -18, -13, 0, 0},  {180, 270, -18, 0, 0, 13},
      {270, 360, 0, 0, 18, 13},  {0, 180, -18, -13, 18, 0},  {270, 90, 0, -13, 18, 13},
      {-90, 90, 0, -13, 18, 13}, {450, 540, -18, -13, 0, 0}, {0, 360, -18, -13, 18, 13},
  };
  for (const Case& c : cases) {
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::set_colour(7);
    gfx::arc(100, 100, c.from, c.to, 18);
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    expect_box(pixels_of(7), 100 + c.left, 100 + c.top, 100 + c.right, 100 + c.bottom);
  }
}

TEST_F(GfxShapes, AFullArcIsTheCircle) {
  gfx::set_colour(7);
  gfx::circle(100, 100, 18);
  const int circle_pixels = pixels_of(7).count;
  gfx::set_colour(2);
  // The sweep is a full 360 degrees but starts off the axes. Equal counts with no pixel of colour
  // 7 left mean that both calls draw exactly the same pixels.
  gfx::arc(100, 100, 30, 390, 18);
  EXPECT_EQ(pixels_of(2).count, circle_pixels);
  EXPECT_EQ(pixels_of(7).count, 0);
}

// A quarter arc from 0 to 90 degrees ends on the circle's right and top points.
TEST_F(GfxShapes, ArcsEndOnTheCircle) {
  gfx::set_colour(7);
  gfx::arc(100, 100, 0, 90, 18);
  EXPECT_EQ(gfx::get_pixel(118, 100), 7);
  EXPECT_EQ(gfx::get_pixel(100, 87), 7);
  EXPECT_EQ(gfx::get_pixel(82, 100), 0);
}

// Nothing is read or written outside the frame, whatever the arguments; what lies on screen
// is still drawn where the exact shape passes.
TEST_F(GfxShapes, WildCoordinatesClipAtTheScreenEdges) {
  gfx::set_colour(5);
  // The distance between the ends is 4294967295, more than an int can hold. The slope is exactly
  // one, so each of the 350 rows gets one pixel.
  gfx::line(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // the diagonal through (0, 0)
  EXPECT_EQ(pixels_of(5).count, gfx_test::H);
  EXPECT_EQ(gfx::get_pixel(349, 349), 5);

  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  gfx::set_colour(5);
  gfx::line(INT_MIN, 0, INT_MAX, 0);
  // The top, left and right sides fall off the screen, so only the bottom side adds pixels.
  gfx::rectangle(-10, -10, 10000, 349);
  EXPECT_EQ(pixels_of(5).count, gfx_test::W * 2);  // rows 0 and 349

  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  gfx::bar(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(pixels_of(15).count, gfx_test::W * gfx_test::H);

  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  gfx::set_colour(5);
  // No drawn pixels are checked for the calls from here on. They must return normally with extreme
  // sizes, a negative radius and starting points off the screen.
  gfx::bar3d(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, true);
  gfx::bar3d(600, 300, 700, 400, INT_MIN, true);
  gfx::circle(INT_MAX, INT_MIN, 18);
  gfx::circle(320, 175, INT_MAX);
  gfx::circle(320, 175, -5);
  gfx::arc(0, 0, INT_MIN, INT_MAX, 300);
  gfx::put_pixel(-1, 0, 5);
  gfx::put_pixel(640, 0, 5);
  gfx::move_to(INT_MIN, INT_MAX);
  gfx::line_to(INT_MAX, INT_MIN);
  gfx::flood_fill(-1, 10, 5);
  gfx::flood_fill(10, INT_MAX, 5);
  // Reading off the screen gives -1, which cannot be mistaken for colour 0.
  EXPECT_EQ(gfx::get_pixel(-1, 0), -1);
  EXPECT_EQ(gfx::get_pixel(640, 0), -1);
  EXPECT_EQ(gfx::get_pixel(0, 350), -1);
  EXPECT_EQ(gfx::get_pixel(INT_MIN, INT_MAX), -1);
}

}  // namespace
