// Sharp scaling in one pass against the two passes it stands for: the frame blown up by a
// whole factor with nearest-neighbour, then stretched linearly to the output as SDL's software
// stretch does it (16.16 positions with pixel centres at halves, 7-bit weights, edge pixels
// held, the four pixels mixed with a single rounding). The reference below works on the large
// picture itself, as the old two-pass present did.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/random.h"
#include "platform/common/sharp_scale.h"
#include "platform/common/viewport.h"
#include "platform/platform.h"

namespace {

using platform::Tap;

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  uint32_t at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Sixteen colours that differ in every channel, with full alpha.
std::vector<uint32_t> test_colours() {
  std::vector<uint32_t> c(16);
  for (uint32_t i = 0; i < 16; ++i)
    c[i] = 0xFF000000u | (i * 17) << 16 | (255 - i * 13) << 8 | (i * 71 % 256);
  return c;
}

std::vector<uint8_t> random_indices(int w, int h, uint16_t seed) {
  seed_random(seed);
  std::vector<uint8_t> idx(static_cast<size_t>(w) * h);
  for (auto& v : idx) v = static_cast<uint8_t>(random_upto(15) & 15);
  return idx;
}

Picture nearest_blow_up(const std::vector<uint8_t>& idx, int w, int h, int k,
                        const std::vector<uint32_t>& colour) {
  Picture big{w * k, h * k, {}};
  big.px.resize(static_cast<size_t>(big.w) * big.h);
  for (int y = 0; y < big.h; ++y)
    for (int x = 0; x < big.w; ++x)
      big.px[static_cast<size_t>(y) * big.w + x] =
          colour[idx[static_cast<size_t>(y / k) * w + x / k]];
  return big;
}

// Source position of each output pixel along an axis: the pixel index and the 7-bit weight of
// the next one, edges held.
struct Pos {
  int index, frac;
};
std::vector<Pos> stretch_positions(int src, int dst) {
  const int64_t step = (static_cast<int64_t>(src) << 16) / dst;
  int64_t fp = (step * 0x8000 + 0x8000) / 0x10000 - 0x8000;
  std::vector<Pos> out;
  for (int i = 0; i < dst; ++i, fp += step) {
    if (fp < 0) {
      out.push_back({0, 0});
    } else if ((fp >> 16) > src - 2) {
      out.push_back({src - 2, 128});
    } else {
      out.push_back({static_cast<int>(fp >> 16), static_cast<int>((fp >> 9) & 127)});
    }
  }
  return out;
}

Picture linear_stretch(const Picture& big, int w, int h) {
  const std::vector<Pos> xs = stretch_positions(big.w, w), ys = stretch_positions(big.h, h);
  Picture out{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
  for (int y = 0; y < h; ++y) {
    const int y0 = ys[y].index, y1 = ys[y].frac == 0 ? y0 : y0 + 1, fy = ys[y].frac;
    for (int x = 0; x < w; ++x) {
      const int x0 = xs[x].index, x1 = xs[x].frac == 0 ? x0 : x0 + 1, fx = xs[x].frac;
      uint32_t c = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [&](int px, int py) { return static_cast<int>(big.at(px, py) >> shift & 0xFF); };
        const int top = ch(x0, y0) * (128 - fx) + ch(x1, y0) * fx;
        const int bottom = ch(x0, y1) * (128 - fx) + ch(x1, y1) * fx;
        c |= static_cast<uint32_t>((top * (128 - fy) + bottom * fy) >> 14) << shift;
      }
      out.px[static_cast<size_t>(y) * w + x] = c;
    }
  }
  return out;
}

Picture one_pass(const std::vector<uint8_t>& idx, int w, int h, int k, int out_w, int out_h,
                 const std::vector<uint32_t>& colour) {
  platform::SharpScaler s;
  platform::sharp_scaler_fit(s, w, h, k, out_w, out_h);
  Picture out{out_w, out_h, std::vector<uint32_t>(static_cast<size_t>(out_w) * out_h)};
  sharp_scale(s, idx.data(), w, colour.data(), reinterpret_cast<uint8_t*>(out.px.data()),
              out_w * 4);
  return out;
}

int max_channel_difference(const Picture& a, const Picture& b) {
  int worst = 0;
  for (size_t i = 0; i < a.px.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      const int d =
          static_cast<int>(a.px[i] >> shift & 0xFF) - static_cast<int>(b.px[i] >> shift & 0xFF);
      worst = std::max(worst, d < 0 ? -d : d);
    }
  return worst;
}

struct SizeCase {
  int w, h, k, out_w, out_h;
};

class SharpScaleMatchesTwoPasses : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SharpScaleMatchesTwoPasses, EveryPixelEqual) {
  const SizeCase c = GetParam();
  const std::vector<uint32_t> colour = test_colours();
  const std::vector<uint8_t> idx = random_indices(c.w, c.h, static_cast<uint16_t>(c.out_w));
  const Picture want =
      linear_stretch(nearest_blow_up(idx, c.w, c.h, c.k, colour), c.out_w, c.out_h);
  const Picture got = one_pass(idx, c.w, c.h, c.k, c.out_w, c.out_h, colour);
  EXPECT_EQ(max_channel_difference(want, got), 0);
}

// The frame at the sizes a window gives (factor from the viewport, as the presenter takes
// it), and small pictures with odd ratios, shrinking (k = 1) and barely growing.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SharpScaleMatchesTwoPasses,
    ::testing::Values(SizeCase{640, 350, 3, 1024, 768}, SizeCase{640, 350, 2, 667, 500},
                      SizeCase{640, 350, 3, 700, 525}, SizeCase{640, 350, 1, 500, 300},
                      SizeCase{640, 350, 4, 1440, 1080}, SizeCase{7, 5, 3, 13, 11},
                      SizeCase{9, 4, 1, 5, 3}, SizeCase{6, 6, 2, 7, 12}),
    [](const ::testing::TestParamInfo<SizeCase>& i) {
      const SizeCase& c = i.param;
      return std::to_string(c.w) + "x" + std::to_string(c.h) + "_by" + std::to_string(c.k) +
             "_to_" + std::to_string(c.out_w) + "x" + std::to_string(c.out_h);
    });

TEST(SharpScale, TheFactorComesFromTheViewport) {
  // The presenter's factor for the default window under a 1280 x 1024 desktop: the picture is
  // 768 high, so three times 350 is the smallest cover.
  const platform::Rect v = platform::frame_viewport(1024, 768, false);
  EXPECT_EQ(platform::sharp_factor(v, 0, 0), 3);
}

TEST(SharpScale, AWholeMultipleTakesEachPixelAsItIs) {
  std::vector<Tap> taps(1280);
  platform::sharp_taps(640, 2, 1280, taps.data());
  for (int i = 0; i < 1280; ++i) {
    EXPECT_EQ(taps[i].lo, i / 2) << i;
    EXPECT_EQ(taps[i].w, 0) << i;
  }
}

TEST(SharpScale, EdgesHoldTheirPixelAndInsidePixelsShowPure) {
  // Four pixels blown up by 3 to 12, then to 10: the ends keep the end pixels, every tap mixes
  // neighbours only, and some output pixels show a frame pixel unmixed.
  std::vector<Tap> taps(10);
  platform::sharp_taps(4, 3, 10, taps.data());
  EXPECT_EQ(taps.front().lo, 0);
  EXPECT_EQ(taps.front().w, 0);
  EXPECT_EQ(taps.back().lo, 3);
  EXPECT_EQ(taps.back().w, 0);
  int pure = 0;
  for (const Tap& t : taps) {
    EXPECT_LE(t.hi - t.lo, 1);
    if (t.w == 0) ++pure;
  }
  EXPECT_GE(pure, 4);
}

// A part of the frame redrawn: the output part it names, scaled again over the old picture,
// leaves exactly the picture a whole scale of the new frame gives, pixels outside it included.
struct PartCase {
  int out_w, out_h;
  platform::Rect changed;
};

class SharpScalePart : public ::testing::TestWithParam<PartCase> {};

TEST_P(SharpScalePart, GivesTheWholeScalesPixels) {
  const PartCase c = GetParam();
  const std::vector<uint32_t> colour = test_colours();
  const int w = platform::SCREEN_W, h = platform::SCREEN_H;
  std::vector<uint8_t> before = random_indices(w, h, 7), after = before;
  for (int y = c.changed.y; y < c.changed.y + c.changed.h; ++y)
    for (int x = c.changed.x; x < c.changed.x + c.changed.w; ++x)
      after[static_cast<size_t>(y) * w + x] ^= 5;
  const platform::Rect v{0, 0, c.out_w, c.out_h};
  const int k = platform::sharp_factor(v, 0, 0);
  Picture got = one_pass(before, w, h, k, c.out_w, c.out_h, colour);
  const Picture want = one_pass(after, w, h, k, c.out_w, c.out_h, colour);
  platform::SharpScaler s;
  platform::sharp_scaler_fit(s, w, h, k, c.out_w, c.out_h);
  const platform::Rect part = platform::sharp_output_part(s, c.changed);
  ASSERT_GT(part.w, 0);
  ASSERT_GT(part.h, 0);
  EXPECT_LE(part.w * part.h, c.out_w * c.out_h);
  platform::sharp_scale_part(s, after.data(), w, colour.data(),
                             reinterpret_cast<uint8_t*>(got.px.data()), c.out_w * 4, part);
  EXPECT_EQ(max_channel_difference(want, got), 0);
}

// Corners, edges, one pixel and a block, at a linear size, a whole multiple and a shrink.
INSTANTIATE_TEST_SUITE_P(
    Parts, SharpScalePart,
    ::testing::Values(PartCase{1024, 768, {0, 0, 1, 1}}, PartCase{1024, 768, {639, 349, 1, 1}},
                      PartCase{1024, 768, {317, 141, 16, 16}},
                      PartCase{1024, 768, {32, 14, 64, 28}}, PartCase{1280, 700, {100, 0, 1, 350}},
                      PartCase{1280, 700, {5, 5, 3, 3}}, PartCase{1440, 1080, {608, 336, 32, 14}},
                      PartCase{500, 300, {400, 200, 2, 2}}, PartCase{667, 500, {0, 100, 640, 1}}));

TEST(SharpScale, APartOutsideEveryTapIsEmpty) {
  platform::SharpScaler s;
  platform::sharp_scaler_fit(s, platform::SCREEN_W, platform::SCREEN_H, 3, 1024, 768);
  const platform::Rect none = platform::sharp_output_part(s, platform::Rect{640, 0, 10, 10});
  EXPECT_EQ(none.w * none.h, 0);
}

}  // namespace
