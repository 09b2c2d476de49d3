// Saving a screen rectangle and putting it back.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "gfx/gfx.h"
#include "gfx_test_support.h"
#include "platform/platform.h"

namespace {

using gfx_test::pixels_of;

class GfxImage : public gfx_test::OpenScreen {};

// Something like a piece in a cell box, with every pixel of the box worth checking.
void draw_piece_box(int x, int y) {
  gfx::set_fill_style(gfx::CLOSE_DOT_FILL, 3);
  gfx::bar(x - 18, y - 15, x + 18, y + 15);
  gfx::set_colour(7);
  gfx::circle(x, y, 18);
  gfx::set_fill_style(gfx::SOLID_FILL, 4);
  gfx::flood_fill(x, y, 7);
  gfx::set_colour(15);
  gfx::circle(x, y, 18);
}

std::vector<uint8_t> save(int left, int top, int right, int bottom) {
  std::vector<uint8_t> image(gfx::image_size(left, top, right, bottom));
  gfx::save_image(left, top, right, bottom, image.data());
  return image;
}

TEST_F(GfxImage, SizeCoversEveryPixelOfTheBox) {
  EXPECT_GE(gfx::image_size(82, 85, 118, 115), 37u * 31u);
  EXPECT_GE(gfx::image_size(0, 0, 639, 349), 640u * 350u);
}

// The image replaces every pixel of the box it is put into, and nothing around it.
TEST_F(GfxImage, PutRestoresTheSavedBoxAnywhere) {
  draw_piece_box(100, 100);
  const std::vector<uint8_t> image = save(82, 85, 118, 115);
  uint8_t original[31][37];
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 37; ++x)
      original[y][x] = static_cast<uint8_t>(gfx::get_pixel(82 + x, 85 + y));
  }
  gfx_test::paint_screen(2);
  gfx::put_image(300, 200, image.data(), gfx::COPY_PUT);
  for (int y = 0; y < 31; ++y) {
    for (int x = 0; x < 37; ++x) ASSERT_EQ(gfx::get_pixel(300 + x, 200 + y), original[y][x]);
  }
  EXPECT_EQ(pixels_of(2).count, gfx_test::W * gfx_test::H - 37 * 31);
  const gfx_test::Box changed = [] {
    gfx_test::Box b;
    for (int c = 0; c < 16; ++c) {
      if (c == 2) continue;
      const gfx_test::Box p = pixels_of(c);
      if (!p.count) continue;
      b.left = std::min(b.left, p.left), b.right = std::max(b.right, p.right);
      b.top = std::min(b.top, p.top), b.bottom = std::max(b.bottom, p.bottom);
    }
    return b;
  }();
  gfx_test::expect_box(changed, 300, 200, 336, 230);
}

// Pixel (x, y) of the 37 x 31 image put at (left, top), or -1 when it lies outside it.
int image_pixel(const std::vector<uint8_t>& image, int64_t left, int64_t top, int x, int y) {
  const int64_t ix = x - left, iy = y - top;
  if (ix < 0 || ix >= 37 || iy < 0 || iy >= 31) return -1;
  return image[image.size() - 37 * 31 + iy * 37 + ix];  // the pixels follow the header
}

TEST_F(GfxImage, PutClipsAtTheScreenEdges) {
  draw_piece_box(100, 100);
  const std::vector<uint8_t> image = save(82, 85, 118, 115);
  ASSERT_EQ(image_pixel(image, 82, 85, 100, 100), 4);
  const int places[][2] = {{-10, -5},          {620, 335},         {-30, 340},
                           {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MAX - 10, 0}};
  for (const auto& at : places) {
    gfx_test::paint_screen(2);
    gfx::put_image(at[0], at[1], image.data(), gfx::COPY_PUT);
    for (int y = 0; y < gfx_test::H; ++y) {
      for (int x = 0; x < gfx_test::W; ++x) {
        const int expected = image_pixel(image, at[0], at[1], x, y);
        ASSERT_EQ(gfx::get_pixel(x, y), expected < 0 ? 2 : expected)
            << "put at " << at[0] << "," << at[1] << ", pixel " << x << "," << y;
      }
    }
  }
}

// Part of the rectangle off screen: that part comes back as colour 0, the rest as it was.
TEST_F(GfxImage, SavingAcrossTheEdgeKeepsTheVisiblePart) {
  gfx_test::paint_screen(5);
  const std::vector<uint8_t> image = save(-5, -5, 4, 4);
  gfx_test::paint_screen(2);
  gfx::put_image(100, 100, image.data(), gfx::COPY_PUT);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(gfx::get_pixel(100 + x, 100 + y), x >= 5 && y >= 5 ? 5 : 0) << x << "," << y;
    }
  }
}

TEST_F(GfxImage, ImagesThatCannotBePutDrawNothing) {
  gfx_test::paint_screen(2);
  const std::vector<uint8_t> reversed = save(50, 50, 10, 10);
  const std::vector<uint8_t> good = save(0, 0, 9, 9);
  const std::vector<uint8_t> blank(64, 0);
  gfx::put_image(0, 0, reversed.data(), gfx::COPY_PUT);
  gfx::put_image(0, 0, blank.data(), gfx::COPY_PUT);
  gfx::put_image(0, 0, good.data(), 1);
  gfx::put_image(0, 0, nullptr, gfx::COPY_PUT);
  EXPECT_EQ(pixels_of(2).count, gfx_test::W * gfx_test::H);
}

}  // namespace
