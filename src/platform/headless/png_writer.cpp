// A PNG of the frame as a player would see it: 8-bit RGB, the image data in stored (not
// compressed) deflate blocks, so the encoder needs nothing beyond CRC-32 and Adler-32.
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

Bytes png_of(const Bytes& raw) {
  Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put_u32(header, SCREEN_W);
  put_u32(header, SCREEN_H);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  put_chunk(png, "IHDR", header);
  put_chunk(png, "IDAT", zlib_stored(raw));
  put_chunk(png, "IEND", {});
  return png;
}

}  // namespace

bool write_png(const char* path, bool with_pointer) {
  static uint8_t shown[SCREEN_H][SCREEN_W];
  const Frame& f = frame();
  if (with_pointer) {
    compose_pointer(shown, f);
  } else {
    for (int y = 0; y < SCREEN_H; ++y)
      for (int x = 0; x < SCREEN_W; ++x) shown[y][x] = f.pixels[y][x];
  }
  const Bytes png = png_of(scanlines(shown, f.palette));
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace platform::headless
