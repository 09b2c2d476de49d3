// Text in the 8 x 8 bitmap font and the stroked Gothic font: sizes, widths, placement.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/gfx.h"
#include "gfx_test_support.h"
#include "platform/platform.h"

namespace {

using gfx_test::Box;
using gfx_test::pixels_of;

// Measures and draws text in both fonts, then compares the measured cells with the pixels that
// appear. Where no outside reference exists, one drawing serves as the standard for another: a
// frame is copied, the screen is reopened, and a second call that should look the same is compared
// byte for byte. Reopening also puts back font 0 at size 1, top-left placement and colour 15, so
// styles are set again after each open.
class GfxText : public gfx_test::OpenScreen {};

constexpr const char* VERSION = "Dropline - V91.01.14";

TEST_F(GfxText, BitmapFontCellsAreEightTimesTheSize) {
  for (int n = 1; n <= 4; ++n) {
    gfx::set_text_style(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, n);
    // Width is characters times 8 times the size, so three characters at size 4 measure 96.
    EXPECT_EQ(gfx::text_width("abc"), 24 * n);
    EXPECT_EQ(gfx::text_height("abc"), 8 * n);
    EXPECT_EQ(gfx::text_width("\x01\x7f\xe9"), 24 * n);  // characters without a glyph too
  }
}

TEST_F(GfxText, CharactersWithoutAGlyphDrawNothing) {
  gfx::text(10, 10, "\x01\x1f\x7f\xe9 ");
  EXPECT_EQ(pixels_of(15).count, 0);
  // The literal is split because a hex escape takes in every hex digit that follows: written as
  // one, \x01A would be the single character 0x1A and no A would be drawn. The first cell spans x
  // 10 to 17, the second 18 to 25.
  gfx::text(10, 10,
            "\x01"
            "A");  // the A still takes the second cell
  const Box a = pixels_of(15);
  EXPECT_GT(a.count, 10);
  EXPECT_GE(a.left, 18);
  EXPECT_LE(a.right, 25);
}

// At size n each pixel of the size-1 glyph becomes an n x n block.
TEST_F(GfxText, LargerSizesScaleEachFontPixelToABlock) {
  // The size 1 glyph in the corner stays on screen as the reference, far enough from (100, 100)
  // for the two not to overlap.
  gfx::text(0, 0, "Q");
  gfx::set_text_style(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 3);
  gfx::text(100, 100, "Q");
  int lit = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      // Dividing by 3 maps each block of 3 x 3 pixels back to its font pixel: x 3, 4 and 5 all
      // read column 1 of the reference.
      ASSERT_EQ(gfx::get_pixel(100 + x, 100 + y), gfx::get_pixel(x / 3, y / 3)) << x << "," << y;
      lit += gfx::get_pixel(x / 3, y / 3) == 15;
    }
  }
  EXPECT_GT(lit, 0);
  // The loop counts each reference pixel nine times, so lit is the size of the large glyph and lit
  // / 9 that of the small one. With 20 font pixels that is 180 + 20.
  EXPECT_EQ(pixels_of(15).count, lit + lit / 9);
}

TEST_F(GfxText, TextDrawsOnlyGlyphPixelsInTheDrawingColour) {
  gfx_test::paint_screen(1);
  gfx::set_colour(12);
  gfx::text(50, 50, "Hi!");
  EXPECT_GT(pixels_of(12).count, 10);
  // The two colours together fill the screen, so the text has painted no cell background and no
  // third colour.
  EXPECT_EQ(pixels_of(12).count + pixels_of(1).count, gfx_test::W * gfx_test::H);
}

// Font 1 is not built in: it is font 0 at size 1 whatever size is asked.
TEST_F(GfxText, SmallFontIsTheBitmapFontAtSizeOne) {
  gfx::text(20, 20, VERSION);
  // Static storage keeps the 224000 bytes of a whole frame off the stack.
  static uint8_t reference[gfx_test::H][gfx_test::W];
  std::memcpy(reference, platform::frame().pixels, sizeof reference);
  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  gfx::set_text_style(gfx::SMALL_FONT, gfx::HORIZ_DIR, 5);
  // Had size 5 been honoured, two characters would measure 80.
  EXPECT_EQ(gfx::text_width("ab"), 16);
  EXPECT_EQ(gfx::text_height("ab"), 8);
  gfx::text(20, 20, VERSION);
  EXPECT_EQ(std::memcmp(reference, platform::frame().pixels, sizeof reference), 0);
}

TEST_F(GfxText, GothicIs28HighAtSize4And46AtSize6WhateverTheText) {
  const char* texts[] = {"", "g", "I WON!", VERSION};
  for (const char* t : texts) {
    gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 4);
    EXPECT_EQ(gfx::text_height(t), 28) << t;
    gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 6);
    EXPECT_EQ(gfx::text_height(t), 46) << t;
  }
}

// The version box, W + 16 wide from x = 8, must end left of the SOUND button at x = 347.
TEST_F(GfxText, VersionTextFitsLeftOfTheSoundButton) {
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 4);
  const int width = gfx::text_width(VERSION);
  EXPECT_LT(width, 331);
  EXPECT_GT(width, 200);
}

TEST_F(GfxText, GothicWidthsAddUpAndFollowTheSize) {
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 4);
  const int m4 = gfx::text_width("M"), mm4 = gfx::text_width("MMMM");
  EXPECT_GT(m4, 0);
  // The tolerance of 2 leaves room for rounding in the scaled widths.
  EXPECT_NEAR(mm4, 4 * m4, 2);
  EXPECT_EQ(gfx::text_width(""), 0);
  EXPECT_GT(gfx::text_width("M"), gfx::text_width("i"));
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 6);
  // Going from size 4 to 6 scales by 5 / 3, in line with the heights: 28 * 5 / 3 is 46 in whole
  // numbers. The multiplication comes first, since 5 / 3 alone would be 1.
  EXPECT_NEAR(gfx::text_width("MMMM"), mm4 * 5 / 3, 2);
}

// Strokes in the drawing colour, inside the measured cell below and right of (x, y).
TEST_F(GfxText, GothicTextLiesInItsMeasuredCell) {
  for (int size : {4, 6}) {
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, size);
    gfx::set_colour(14);
    gfx::text(12, 100, VERSION);
    const Box strokes = pixels_of(14);
    SCOPED_TRACE(size);
    EXPECT_GT(strokes.count, 200);
    EXPECT_GE(strokes.left, 12);
    EXPECT_LE(strokes.right, 12 + gfx::text_width(VERSION));
    EXPECT_GE(strokes.top, 100);
    EXPECT_LE(strokes.bottom, 100 + gfx::text_height(VERSION));
    // Strokes must span over half the cell height, so text drawn far too small fails although it
    // lies inside the cell.
    EXPECT_GT(strokes.bottom - strokes.top, gfx::text_height(VERSION) / 2);
  }
}

// Centred on (x, y) is the same as the top left at (x - width / 2, y - height / 2).
TEST_F(GfxText, CentredTextIsPlacedAroundItsPoint) {
  struct Case {
    int font, size;
    const char* text;
  };
  const Case cases[] = {{gfx::GOTHIC_FONT, 4, "YOU WON!"},
                        {gfx::GOTHIC_FONT, 6, "DRAW"},
                        {gfx::DEFAULT_FONT, 1, "CONTINUE"},
                        {gfx::DEFAULT_FONT, 2, "Ab"}};
  static uint8_t reference[gfx_test::H][gfx_test::W];
  for (const Case& c : cases) {
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::set_text_style(c.font, gfx::HORIZ_DIR, c.size);
    // Both halves are rounded down. CONTINUE at size 1 is 64 x 8, which puts its top left at (496,
    // 123).
    const int w = gfx::text_width(c.text), h = gfx::text_height(c.text);
    gfx::text(528 - w / 2, 127 - h / 2, c.text);
    std::memcpy(reference, platform::frame().pixels, sizeof reference);
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    gfx::set_text_style(c.font, gfx::HORIZ_DIR, c.size);
    gfx::set_text_justify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
    gfx::text(528, 127, c.text);
    // Without this check, two blank frames would compare as equal.
    EXPECT_GT(pixels_of(15).count, 0);
    EXPECT_EQ(std::memcmp(reference, platform::frame().pixels, sizeof reference), 0) << c.text;
  }
}

TEST_F(GfxText, TextClipsAtTheScreenEdges) {
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 6);
  // This text starts on screen and runs off the right edge. The next two lie wholly outside, with
  // coordinates near the limits of int.
  gfx::text(600, 330, VERSION);
  gfx::text(-2000000000, -2000000000, VERSION);
  gfx::text(2147483000, 2147483000, VERSION);
  gfx::set_text_style(gfx::DEFAULT_FONT, gfx::HORIZ_DIR, 10);
  // Cells are 80 pixels here, so only the first ten columns and the lower half of the first cell
  // can show.
  gfx::text(630, -40, VERSION);
  const Box drawn = pixels_of(15);
  EXPECT_GT(drawn.count, 0);
  // Anything left of 600 would be text that had wrapped round to the next row instead of being
  // clipped.
  EXPECT_GE(drawn.left, 600);
}

}  // namespace
