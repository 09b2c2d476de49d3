// PNGs of the frame, or of a region of it, as a player would see it: 8-bit RGB, the image data in
// stored (not compressed) deflate blocks, so the encoder needs nothing beyond CRC-32 and Adler-32.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace platform::headless {

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

uint32_t adler32(const Bytes& data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void put_u32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void put_chunk(Bytes& out, const char type[5], const Bytes& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  const size_t type_at = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put_u32(out, crc32(out.data() + type_at, out.size() - type_at));
}

// Rows of RGB pixels, each after a filter byte of 0 (none).
Bytes scanlines(const uint8_t (&pixels)[SCREEN_H][SCREEN_W], const uint8_t palette[16]) {
  Bytes raw;
  raw.reserve(static_cast<size_t>(SCREEN_H) * (1 + 3 * SCREEN_W));
  for (int y = 0; y < SCREEN_H; ++y) {
    raw.push_back(0);
    for (int x = 0; x < SCREEN_W; ++x) {
      const Rgb c = ega_to_rgb(palette[pixels[y][x] & 0x0F]);
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  return raw;
}

// A zlib stream of stored deflate blocks.
Bytes zlib_stored(const Bytes& raw) {
  Bytes z{0x78, 0x01};
  size_t at = 0;
  do {
    const size_t len = std::min<size_t>(raw.size() - at, 65535);
    const bool last = at + len == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(len));
    z.push_back(static_cast<uint8_t>(len >> 8));
    z.push_back(static_cast<uint8_t>(~len));
    z.push_back(static_cast<uint8_t>(~len >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + len));
    at += len;
  } while (at < raw.size());
  put_u32(z, adler32(raw));
  return z;
}

Bytes png_of(const Bytes& raw, int width, int height) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put_u32(header, static_cast<uint32_t>(width));
  put_u32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", zlib_stored(raw));
  put_chunk(png, "IEND", {});
  return png;
}

bool write_file(const char* path, const Bytes& png) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

// A region of the frame as a player sees it: each pixel scale x scale, then the rows stretched
// by 480/350 (the nearest source row for each), as the screen's pixels are taller than wide.
struct Region {
  int left, top, width, height, scale;
  int out_width() const { return width * scale; }
  int out_height() const { return (height * scale * 480 + 175) / 350; }
  int source_row(int out_y) const { return top + (2 * out_y + 1) * height / (2 * out_height()); }
};

Bytes region_scanlines(const Frame& f, const Region& region) {
  Bytes raw;
  raw.reserve(static_cast<size_t>(region.out_height()) * (1 + 3 * region.out_width()));
  for (int out_y = 0; out_y < region.out_height(); ++out_y) {
    raw.push_back(0);
    const uint8_t* row = f.pixels[region.source_row(out_y)];
    for (int out_x = 0; out_x < region.out_width(); ++out_x) {
      const Rgb c = ega_to_rgb(f.palette[row[region.left + out_x / region.scale] & 0x0F]);
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  return raw;
}

}  // namespace

bool write_png_region(const char* path, int left, int top, int right, int bottom, int scale) {
  const bool on_screen = left >= 0 && left <= right && right < SCREEN_W && top >= 0 &&
                         top <= bottom && bottom < SCREEN_H;
  if (!on_screen || scale < 1 || scale > MAX_REGION_SCALE) return false;
  const Region region{left, top, right - left + 1, bottom - top + 1, scale};
  const Bytes raw = region_scanlines(frame(), region);
  return write_file(path, png_of(raw, region.out_width(), region.out_height()));
}

bool write_png(const char* path, bool with_pointer) {
  static uint8_t shown[SCREEN_H][SCREEN_W];
  const Frame& f = frame();
  if (with_pointer) {
    compose_pointer(shown, f);
  } else {
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) shown[y][x] = f.pixels[y][x];
  }
  return write_file(path, png_of(scanlines(shown, f.palette), SCREEN_W, SCREEN_H));
}

}  // namespace platform::headless
