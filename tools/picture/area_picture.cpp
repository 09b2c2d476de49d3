// Area sampling: GRID x GRID points an output pixel, each taking the frame pixel it falls on.
// Up, that is nearest-neighbour with softened edges; down, an average of what the pixel
// covers. Colours are averaged over the opaque points only (premultiplied alpha), so no dark
// fringe creeps in from the transparent background.
#include "picture/area_picture.h"

#include <cmath>

namespace {

constexpr int GRID = 8;

bool on_screen(const Area& a) {
  return a.left >= 0 && a.top >= 0 && a.width > 0 && a.height > 0 &&
         a.left + a.width <= platform::SCREEN_W && a.top + a.height <= platform::SCREEN_H;
}

struct Sum {
  double r = 0, g = 0, b = 0;
  int opaque = 0;
};

// The points of output pixel (ox, oy), each a frame pixel, summed.
Sum sample(const platform::Frame& f, const Opaque& opaque, const Area& a, double step_x,
           double step_y, int ox, int oy) {
  Sum sum;
  for (int j = 0; j < GRID; ++j) {
    const int y = static_cast<int>(a.top + (oy + (j + 0.5) / GRID) * step_y);
    for (int i = 0; i < GRID; ++i) {
      const int x = static_cast<int>(a.left + (ox + (i + 0.5) / GRID) * step_x);
      if (!opaque[static_cast<std::size_t>(y) * platform::SCREEN_W + x]) continue;
      const platform::Rgb c = platform::ega_to_rgb(f.palette[f.pixels[y][x] & 0x0F]);
      sum.r += c.r, sum.g += c.g, sum.b += c.b;
      ++sum.opaque;
    }
  }
  return sum;
}

void put(uint8_t* p, const Sum& s) {
  if (s.opaque == 0) return;  // stays 0, 0, 0, 0
  p[0] = static_cast<uint8_t>(std::lround(s.r / s.opaque));
  p[1] = static_cast<uint8_t>(std::lround(s.g / s.opaque));
  p[2] = static_cast<uint8_t>(std::lround(s.b / s.opaque));
  p[3] = static_cast<uint8_t>(std::lround(255.0 * s.opaque / (GRID * GRID)));
}

}  // namespace

Image area_picture(const platform::Frame& frame, const Opaque& opaque, const Area& area, int width,
                   int height) {
  const bool sizes_ok = width >= 1 && height >= 1 && width <= MAX_AREA_SIDE &&
                        height <= MAX_AREA_SIDE &&
                        opaque.size() == std::size_t{platform::SCREEN_W} * platform::SCREEN_H;
  if (!sizes_ok || !on_screen(area)) return {};
  Image image(width, height, 4);
  const double step_x = area.width / width, step_y = area.height / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      put(image.at(x, y), sample(frame, opaque, area, step_x, step_y, x, y));
    }
  }
  return image;
}
