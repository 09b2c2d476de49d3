// The desktop's sharp scaling done on the CPU, so that a picture made here looks as the game
// looks in its window: nearest-neighbour to k times the frame, then bilinear (sampling at pixel
// centres, as the renderer's linear filter does) down to the picture.
#include "picture/frame_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/common/viewport.h"

namespace {

// Where an output row or column samples the frame: the two frame pixels either side of its
// centre in the k-times image, and the weight of the second.
struct Tap {
  int first, second;
  double weight;
};

std::vector<Tap> taps(int out_size, int frame_size, int k) {
  const int scaled = frame_size * k;
  std::vector<Tap> result(static_cast<std::size_t>(out_size));
  for (int o = 0; o < out_size; ++o) {
    const double at = std::max(0.0, (o + 0.5) * scaled / out_size - 0.5);
    const int i = std::min(static_cast<int>(at), scaled - 1);
    const int j = std::min(i + 1, scaled - 1);
    result[static_cast<std::size_t>(o)] = Tap{i / k, j / k, at - i};
  }
  return result;
}

platform::Rgb colour_at(const platform::Frame& f, int x, int y) {
  return platform::ega_to_rgb(f.palette[f.pixels[y][x] & 0x0F]);
}

uint8_t mix(double a, double b, double c, double d, const Tap& tx, const Tap& ty) {
  const double top = a + (b - a) * tx.weight;
  const double bottom = c + (d - c) * tx.weight;
  return static_cast<uint8_t>(std::lround(top + (bottom - top) * ty.weight));
}

// The bilinear sample of the four frame pixels around a tap pair, as RGB.
void put_sample(uint8_t* p, const platform::Frame& f, const Tap& tx, const Tap& ty) {
  const platform::Rgb a = colour_at(f, tx.first, ty.first);
  const platform::Rgb b = colour_at(f, tx.second, ty.first);
  const platform::Rgb c = colour_at(f, tx.first, ty.second);
  const platform::Rgb d = colour_at(f, tx.second, ty.second);
  p[0] = mix(a.r, b.r, c.r, d.r, tx, ty);
  p[1] = mix(a.g, b.g, c.g, d.g, tx, ty);
  p[2] = mix(a.b, b.b, c.b, d.b, tx, ty);
}

}  // namespace

Image frame_pixels(const platform::Frame& frame) {
  Image image(platform::SCREEN_W, platform::SCREEN_H, 3);
  for (int y = 0; y < platform::SCREEN_H; ++y) {
    for (int x = 0; x < platform::SCREEN_W; ++x) {
      const platform::Rgb c = colour_at(frame, x, y);
      uint8_t* p = image.at(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b;
    }
  }
  return image;
}

Image frame_picture(const platform::Frame& frame, int width, int height) {
  if (width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) return {};
  const platform::Rect view = platform::frame_viewport(width, height, false);
  const int k = platform::sharp_factor(view, 0, 0);
  const std::vector<Tap> columns = taps(view.w, platform::SCREEN_W, k);
  const std::vector<Tap> rows = taps(view.h, platform::SCREEN_H, k);
  Image image(view.w, view.h, 3);
  for (int y = 0; y < view.h; ++y) {
    for (int x = 0; x < view.w; ++x) {
      put_sample(image.at(x, y), frame, columns[static_cast<std::size_t>(x)],
                 rows[static_cast<std::size_t>(y)]);
    }
  }
  return image;
}
