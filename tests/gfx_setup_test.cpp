// Detecting and opening the screen, the state opening leaves, and the palette.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/gfx.h"
#include "gfx_test_support.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

namespace headless = platform::headless;

// Runs gfx::open against the headless backend and checks the result code, the display state and
// the palette and drawing state it leaves. Tests of detection and opening reset the backend and
// make the calls themselves, because they must set the display flags first. The fixture tests
// begin with a screen already open, disturb it and look at the shared platform frame, whose pixels
// and palette are separate arrays.
class GfxOpenScreen : public gfx_test::OpenScreen {};

TEST(GfxSetup, RegistersTheBuiltInDriverAndGothicFont) {
  EXPECT_GE(gfx::register_driver(), 0);
  EXPECT_EQ(gfx::register_font(), gfx::GOTHIC_FONT);
}

TEST(GfxSetup, DetectsVgaOnlyWhenAScreenCanBeShown) {
  headless::reset();
  int adapter = 0, mode = 0;
  gfx::detect(&adapter, &mode);
  EXPECT_EQ(adapter, gfx::VGA);
  EXPECT_EQ(mode, 2);
  headless::set_display_available(false);
  gfx::detect(&adapter, &mode);
  EXPECT_LT(adapter, 0);
}

TEST(GfxSetup, OpenFailsForOtherAdaptersModesOrAScreenThatWillNotOpen) {
  struct Case {
    int adapter, mode;
    bool opens;
    bool ok;
  };
  // Only HIGH_MODE is accepted, for VGA and EGA alike. Mode 2, which detection reports for VGA, is
  // refused here, so a detected mode cannot be passed straight to open. The last row has valid
  // arguments and fails only because the display does not open.
  const Case cases[] = {
      {gfx::VGA, gfx::HIGH_MODE, true, true},
      {gfx::EGA, gfx::HIGH_MODE, true, true},
      {gfx::VGA, 2, true, false},
      {gfx::EGA, 0, true, false},
      {-2, gfx::HIGH_MODE, true, false},
      {5, gfx::HIGH_MODE, true, false},
      {gfx::VGA, gfx::HIGH_MODE, false, false},
  };
  for (const Case& c : cases) {
    headless::reset();
    headless::set_display_opens(c.opens);
    gfx::open(c.adapter, c.mode, "");
    EXPECT_EQ(gfx::result() == 0, c.ok) << c.adapter << " " << c.mode << " " << c.opens;
    if (!c.ok) {
      EXPECT_LT(gfx::result(), 0);
    }
    EXPECT_EQ(headless::display_is_open(), c.ok);
  }
}

TEST(GfxSetup, CloseClosesTheDisplay) {
  headless::reset();
  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  ASSERT_TRUE(headless::display_is_open());
  gfx::close();
  EXPECT_FALSE(headless::display_is_open());
}

TEST_F(GfxOpenScreen, OpeningSetsTheDefaultPalette) {
  // Entry 6 holds 20, the other entries below 8 hold their own number, and entries 8 to 15 hold
  // the number plus 48: 13 + 48 = 61, the value the reopening test expects.
  const uint8_t expected[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(platform::frame().palette[i], expected[i]) << i;
}

// Everything a program may have changed is back to the opening state after a second open.
TEST_F(GfxOpenScreen, OpeningResetsTheDrawingStateAndClearsTheScreen) {
  // Each setting is moved off its opening value, so one that survives the second open fails a
  // check below.
  gfx::set_colour(4);
  gfx::set_fill_style(gfx::CLOSE_DOT_FILL, 3);
  gfx::set_text_style(gfx::GOTHIC_FONT, gfx::HORIZ_DIR, 6);
  gfx::set_text_justify(gfx::CENTER_TEXT, gfx::CENTER_TEXT);
  gfx::move_to(100, 120);
  gfx::set_palette(13, 0);
  gfx::bar(0, 0, 639, 349);

  gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
  ASSERT_EQ(gfx::result(), 0);
  EXPECT_EQ(gfx_test::pixels_of(0).count, gfx_test::W * gfx_test::H);
  EXPECT_EQ(platform::frame().palette[13], 61);
  EXPECT_EQ(gfx::colour(), 15);
  EXPECT_EQ(gfx::current_x(), 0);
  EXPECT_EQ(gfx::current_y(), 0);
  EXPECT_EQ(gfx::text_width("ab"), 16);  // font 0 at size 1
  EXPECT_EQ(gfx::text_height("ab"), 8);

  gfx::bar(10, 10, 17, 17);  // solid fill in 15
  EXPECT_EQ(gfx_test::pixels_of(15).count, 64);
  gfx::set_colour(4);
  gfx::text(100, 100, "W");  // left/top: the glyph lies in the cell right of and below (100, 100)
  // Centred text would put the 8 x 8 cell at (96, 96), so these bounds also show that the
  // justification was reset.
  const gfx_test::Box glyph = gfx_test::pixels_of(4);
  EXPECT_GT(glyph.count, 0);
  EXPECT_GE(glyph.left, 100);
  EXPECT_GE(glyph.top, 100);
  EXPECT_LE(glyph.right, 107);
  EXPECT_LE(glyph.bottom, 107);
}

TEST_F(GfxOpenScreen, PaletteEntriesChangeWithoutTouchingPixels) {
  gfx::put_pixel(5, 5, 13);
  gfx::set_palette(13, 63);
  EXPECT_EQ(platform::frame().palette[13], 63);
  EXPECT_EQ(gfx::get_pixel(5, 5), 13);

  // Comparing all sixteen entries shows that the out-of-range numbers, one below and one above the
  // table, alter no neighbouring entry.
  uint8_t before[16];
  std::memcpy(before, platform::frame().palette, sizeof before);
  gfx::set_palette(-1, 9);
  gfx::set_palette(16, 9);
  EXPECT_EQ(std::memcmp(before, platform::frame().palette, sizeof before), 0);
}

}  // namespace
