// Shared set-up of the graphics services' tests: a freshly opened screen and ways to look at
// what was drawn.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "gfx/gfx.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace gfx_test {

constexpr int W = platform::SCREEN_W;
constexpr int H = platform::SCREEN_H;

// A fresh machine with the screen opened: every pixel 0, the drawing state as opening leaves it.
class OpenScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::headless::reset();
    gfx::open(gfx::VGA, gfx::HIGH_MODE, "");
    ASSERT_EQ(gfx::result(), 0);
  }
};

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int count = 0;
};

// Bounding box and number of the pixels of colour c.
inline Box pixels_of(int c) {
  Box box;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      if (platform::frame().pixels[y][x] != c) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
      ++box.count;
    }
  }
  return box;
}

inline void expect_box(const Box& box, int left, int top, int right, int bottom) {
  EXPECT_EQ(box.left, left);
  EXPECT_EQ(box.top, top);
  EXPECT_EQ(box.right, right);
  EXPECT_EQ(box.bottom, bottom);
}

// Fills the whole screen with colour c.
inline void paint_screen(int c) {
  gfx::set_fill_style(gfx::SOLID_FILL, c);
  gfx::bar(0, 0, W - 1, H - 1);
}

}  // namespace gfx_test
