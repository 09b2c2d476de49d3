// The tools' pictures of the frame: PNG files read back, the 4:3 picture scaled as the desktop
// scales it, and the transparent picture of an area that the icons are made of.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "picture/area_picture.h"
#include "picture/frame_picture.h"
#include "picture/png_file.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "scratch_dir.h"

namespace {

namespace hl = platform::headless;
using Pixel = std::array<int, 4>;  // r, g, b, a (a 255 for RGB)

struct Decoded {
  int width = 0, height = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> data{nullptr, stbi_image_free};
  Pixel at(int x, int y) const {
    const stbi_uc* p = data.get() + (static_cast<std::size_t>(y) * width + x) * channels;
    return {p[0], p[1], p[2], channels == 4 ? p[3] : 255};
  }
};

// Writes the image as a PNG and reads the file back with stb_image.
Decoded round_trip(const Image& image, const char* name) {
  const tool_test::ScratchDir dir;  // of its own, as other test runs may go on beside this one
  const std::string path = (dir / name).string();
  Decoded d;
  if (!write_png(path.c_str(), image)) return d;
  d.data.reset(stbi_load(path.c_str(), &d.width, &d.height, &d.channels, 0));
  return d;
}

Pixel pixel(const Image& image, int x, int y) {
  const uint8_t* p = image.at(x, y);
  return {p[0], p[1], p[2], image.channels == 4 ? p[3] : 255};
}

constexpr Pixel BLACK{0, 0, 0, 255}, WHITE{255, 255, 255, 255}, BROWN{0xAA, 0x55, 0, 255};

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::reset();
    platform::Frame& f = platform::frame();
    f.palette[0] = 0;
    f.palette[5] = 20;  // red 2/3 + green 1/3: brown AA5500
    f.palette[7] = 63;  // white
  }
  // Frame pixels from (left, top) to (right, bottom), corners included, in one index.
  static void paint(int left, int top, int right, int bottom, uint8_t index) {
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) platform::frame().pixels[y][x] = index;
  }
};

TEST_F(Pictures, ThePngOfTheFrameReadsBackThroughThePalette) {
  platform::frame().pixels[0][0] = 5;
  platform::frame().pixels[349][639] = 7;
  platform::frame().pixels[200][321] = 5;
  const Decoded d = round_trip(frame_pixels(platform::frame()), "picture_frame.png");
  ASSERT_NE(d.data, nullptr) << stbi_failure_reason();
  EXPECT_EQ(d.width, 640);
  EXPECT_EQ(d.height, 350);
  EXPECT_EQ(d.channels, 3);
  EXPECT_EQ(d.at(0, 0), BROWN);
  EXPECT_EQ(d.at(639, 349), WHITE);
  EXPECT_EQ(d.at(321, 200), BROWN);
  EXPECT_EQ(d.at(320, 200), BLACK);
}

TEST_F(Pictures, ThePngIsCompressed) {
  paint(100, 100, 199, 199, 7);
  const tool_test::ScratchDir dir;
  const std::string path = (dir / "picture_size.png").string();
  ASSERT_TRUE(write_png(path.c_str(), frame_picture(platform::frame(), 1280, 960)));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fclose(file);
  EXPECT_LT(size, 100000) << "3.7 MB of pixels in two colours";
}

TEST_F(Pictures, ThePictureHasTheWindowsFourToThreeShape) {
  const struct {
    int out_w, out_h, w, h;
  } sizes[] = {{1280, 960, 1280, 960},
               {1000, 1000, 1000, 750},
               {640, 480, 640, 480},
               {2000, 960, 1280, 960},
               {1, 1, 1, 1}};
  for (const auto& s : sizes) {
    const Image picture = frame_picture(platform::frame(), s.out_w, s.out_h);
    EXPECT_EQ(picture.width, s.w) << s.out_w << " x " << s.out_h;
    EXPECT_EQ(picture.height, s.h) << s.out_w << " x " << s.out_h;
  }
}

// At 1280 x 960 the desktop repeats each pixel three times both ways and filters down by 1.5
// and by 1050/960: every frame pixel is two columns of its own colour, and a row boundary
// blends over at most two picture rows.
TEST_F(Pictures, SharpScalingKeepsColumnsCrispAndBlendsOnlyAtRowBoundaries) {
  paint(321, 0, 321, 349, 7);  // one white column
  paint(0, 176, 639, 349, 5);  // the lower half brown, the white column over it too
  paint(321, 176, 321, 349, 7);
  const Image picture = frame_picture(platform::frame(), 1280, 960);
  ASSERT_EQ(picture.width, 1280);
  for (int y : {0, 300, 959}) {
    EXPECT_EQ(pixel(picture, 642, y), WHITE) << y;
    EXPECT_EQ(pixel(picture, 643, y), WHITE) << y;
    EXPECT_NE(pixel(picture, 641, y), WHITE) << y;
    EXPECT_NE(pixel(picture, 644, y), WHITE) << y;
  }
  // Frame row 176 starts at 176 * 960 / 350 = 482.7 in the picture.
  int blended = 0;
  for (int y = 470; y < 490; ++y) {
    const Pixel p = pixel(picture, 10, y);
    if (p != BLACK && p != BROWN) ++blended;
    if (y < 481) {
      EXPECT_EQ(p, BLACK) << y;
    } else if (y > 484) {
      EXPECT_EQ(p, BROWN) << y;
    }
  }
  EXPECT_LE(blended, 2);
  EXPECT_GE(blended, 1) << "the linear step";
}

TEST_F(Pictures, AnAreaIsTransparentWhereNoOpaquePixelReaches) {
  paint(100, 100, 109, 109, 7);
  Opaque opaque(std::size_t{platform::SCREEN_W} * platform::SCREEN_H, false);
  for (int y = 100; y < 110; ++y)
    for (int x = 100; x < 110; ++x)
      opaque[static_cast<std::size_t>(y) * platform::SCREEN_W + x] = true;
  // 20 x 20 frame pixels around the opaque square, 4 picture pixels a frame pixel.
  const Image icon = area_picture(platform::frame(), opaque, {95, 95, 20, 20}, 80, 80);
  ASSERT_EQ(icon.channels, 4);
  const Decoded d = round_trip(icon, "picture_area.png");
  ASSERT_NE(d.data, nullptr) << stbi_failure_reason();
  ASSERT_EQ(d.channels, 4);
  EXPECT_EQ(d.at(0, 0), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(d.at(79, 79), (Pixel{0, 0, 0, 0}));
  EXPECT_EQ(d.at(19, 40), (Pixel{0, 0, 0, 0})) << "just outside the square";
  EXPECT_EQ(d.at(20, 40), WHITE) << "just inside";
  EXPECT_EQ(d.at(40, 40), WHITE);
  // Down to a quarter, a pixel on the square's edge is half covered: white, half opaque.
  const Image small = area_picture(platform::frame(), opaque, {96, 96, 20, 20}, 5, 5);
  EXPECT_EQ(pixel(small, 1, 2), WHITE);
  EXPECT_EQ(pixel(small, 3, 2), (Pixel{255, 255, 255, 128}));
  EXPECT_EQ(pixel(small, 4, 2), (Pixel{0, 0, 0, 0}));
}

}  // namespace
