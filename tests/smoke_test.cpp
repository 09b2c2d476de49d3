/*
 * Checks three EGA values against their 8-bit RGB levels: a third is 0x55, two thirds 0xAA and
 * full intensity 0xFF.
 */
#include <gtest/gtest.h>

#include "platform/platform.h"

TEST(Palette, EgaValuesMapToTheirIntensities) {
  EXPECT_EQ(platform::ega_to_rgb(0).r, 0);
  const platform::Rgb brown = platform::ega_to_rgb(20);  // red 2/3 + green 1/3
  EXPECT_EQ(brown.r, 0xAA);
  EXPECT_EQ(brown.g, 0x55);
  EXPECT_EQ(brown.b, 0x00);
  const platform::Rgb white = platform::ega_to_rgb(63);
  EXPECT_EQ(white.r, 0xFF);
  EXPECT_EQ(white.g, 0xFF);
  EXPECT_EQ(white.b, 0xFF);
}
