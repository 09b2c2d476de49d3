// Saved screen images.
//
// Layout: an 8-byte header (a 4-byte tag, then the width and the height as 16-bit values),
// then the pixels row by row, one palette index a byte. Pixels of the saved rectangle that lie
// off screen are saved as colour 0. A rectangle given with its corners the wrong way round, or
// wider or higher than 65535 pixels, saves as an empty image, which puts nothing.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "gfx/gfx.h"
#include "gfx/internal.h"
#include "platform/platform.h"

namespace gfx {

namespace {

constexpr uint8_t TAG[4] = {'I', 'M', 'G', '1'};
constexpr size_t HEADER_BYTES = 8;
constexpr int64_t MAX_SIDE = 65535;

struct Header {
  uint16_t width, height;
};

Header header_for(int left, int top, int right, int bottom) {
  const int64_t w = static_cast<int64_t>(right) - left + 1;
  const int64_t h = static_cast<int64_t>(bottom) - top + 1;
  if (w < 1 || h < 1 || w > MAX_SIDE || h > MAX_SIDE) return Header{0, 0};
  return Header{static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
}

void write_header(uint8_t* out, Header h) {
  const uint8_t sizes[4] = {
      static_cast<uint8_t>(h.width & 0xFF), static_cast<uint8_t>(h.width >> 8),
      static_cast<uint8_t>(h.height & 0xFF), static_cast<uint8_t>(h.height >> 8)};
  std::memcpy(out, TAG, sizeof TAG);
  std::memcpy(out + sizeof TAG, sizes, sizeof sizes);
}

bool read_header(const uint8_t* in, Header* h) {
  if (std::memcmp(in, TAG, sizeof TAG) != 0) return false;
  h->width = static_cast<uint16_t>(in[4] | (in[5] << 8));
  h->height = static_cast<uint16_t>(in[6] | (in[7] << 8));
  return true;
}

// The part [*first, *end) of `length` pixels from screen coordinate `start` that lies in
// [0, limit), as offsets from start.
bool visible_span(int64_t start, int64_t length, int limit, int64_t* first, int64_t* end) {
  *first = std::max<int64_t>(0, -start);
  *end = std::min<int64_t>(length, limit - start);
  return *first < *end;
}

}  // namespace

unsigned image_size(int left, int top, int right, int bottom) {
  const Header h = header_for(left, top, right, bottom);
  return static_cast<unsigned>(HEADER_BYTES + static_cast<size_t>(h.width) * h.height);
}

void save_image(int left, int top, int right, int bottom, void* buffer) {
  if (!buffer) return;
  const Header h = header_for(left, top, right, bottom);
  uint8_t* out = static_cast<uint8_t*>(buffer);
  write_header(out, h);
  uint8_t* rows = out + HEADER_BYTES;
  std::memset(rows, 0, static_cast<size_t>(h.width) * h.height);
  int64_t x0, x1, r0, r1;
  if (!visible_span(left, h.width, internal::W, &x0, &x1)) return;
  if (!visible_span(top, h.height, internal::H, &r0, &r1)) return;
  for (int64_t r = r0; r < r1; ++r) {
    std::memcpy(rows + r * h.width + x0, &platform::frame().pixels[top + r][left + x0], x1 - x0);
  }
}

void put_image(int x, int y, const void* buffer, int op) {
  Header h{};
  if (!buffer || op != COPY_PUT || !read_header(static_cast<const uint8_t*>(buffer), &h)) return;
  const uint8_t* rows = static_cast<const uint8_t*>(buffer) + HEADER_BYTES;
  int64_t x0, x1, r0, r1;
  if (!visible_span(x, h.width, internal::W, &x0, &x1)) return;
  if (!visible_span(y, h.height, internal::H, &r0, &r1)) return;
  for (int64_t r = r0; r < r1; ++r) {
    std::memcpy(&platform::frame().pixels[y + r][x + x0], rows + r * h.width + x0, x1 - x0);
  }
  platform::frame_changed();
}

}  // namespace gfx
