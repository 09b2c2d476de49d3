#include "platform/common/sharp_scale.h"

#include <cstddef>
#include <cstring>

namespace platform {
namespace {

constexpr int64_t FP_ONE = 1 << 16;
constexpr int WEIGHT_BITS = 7;
constexpr unsigned WEIGHT_ONE = 1u << WEIGHT_BITS;
constexpr uint64_t EVEN_LANES = 0x0000FFFF0000FFFFull;

// Where output pixel 0's centre falls in the large picture, in 16.16, less half a pixel: the
// step halved, rounded as SDL rounds it.
int64_t first_position(int64_t step) {
  return (step * (FP_ONE / 2) + FP_ONE / 2) / FP_ONE - FP_ONE / 2;
}

// The four 8-bit channels of an ARGB colour in 16-bit lanes: B, G, R, A from the bottom.
uint64_t spread(uint32_t c) {
  const uint64_t x = c;
  return (x & 0xFFu) | (x & 0xFF00u) << 8 | (x & 0xFF0000u) << 16 | (x & 0xFF000000u) << 24;
}

// Two rows scaled across (channels times 128) mixed down with weight w of the second, then
// the whole rounded down once: channels times 128 * 128 in 32-bit lanes, two lanes at a time.
uint32_t mix_down(uint64_t a, uint64_t b, unsigned w) {
  const unsigned v = WEIGHT_ONE - w;
  const uint64_t even = (a & EVEN_LANES) * v + (b & EVEN_LANES) * w;
  const uint64_t odd = (a >> 16 & EVEN_LANES) * v + (b >> 16 & EVEN_LANES) * w;
  const auto lane = [](uint64_t x, int at) { return static_cast<uint32_t>(x >> (at + 14) & 0xFF); };
  return lane(odd, 32) << 24 | lane(even, 32) << 16 | lane(odd, 0) << 8 | lane(even, 0);
}

// A row scaled across with nothing mixed down: each channel back to 8 bits.
uint32_t collapse(uint64_t a) {
  const auto lane = [a](int at) { return static_cast<uint32_t>(a >> (at + 7) & 0xFF); };
  return lane(48) << 24 | lane(32) << 16 | lane(16) << 8 | lane(0);
}

// Output pixels [from, to) of a row scaled across.
void scale_across(const uint32_t* row, const std::vector<Tap>& taps, size_t from, size_t to,
                  uint64_t* dst) {
  for (size_t i = from; i < to; ++i) {
    const Tap t = taps[i];
    if (t.w == 0) {
      dst[i] = spread(row[t.lo]) << WEIGHT_BITS;
    } else {
      dst[i] = spread(row[t.lo]) * (WEIGHT_ONE - t.w) + spread(row[t.hi]) * t.w;
    }
  }
}

// Frame row y scaled across (output pixels [from, to)), from the two kept; the one not holding
// `keep` is replaced.
const uint64_t* row_across(SharpScaler& s, int y, int keep, const uint8_t* src, int src_stride,
                           const uint32_t colour[16], size_t from, size_t to) {
  for (int i = 0; i < 2; ++i) {
    if (s.row_of[i] == y) return s.rows[i].data();
  }
  const int slot = s.row_of[0] == keep ? 1 : 0;
  const uint8_t* line = src + static_cast<std::ptrdiff_t>(y) * src_stride;
  for (size_t x = 0; x < s.colours.size(); ++x) s.colours[x] = colour[line[x] & 15];
  scale_across(s.colours.data(), s.across, from, to, s.rows[slot].data());
  s.row_of[slot] = y;
  return s.rows[slot].data();
}

bool same_tap(const Tap& a, const Tap& b) {
  return a.lo == b.lo && a.hi == b.hi && a.w == b.w;
}

}  // namespace

void sharp_taps(int n, int k, int out, Tap* taps) {
  const int64_t big = static_cast<int64_t>(n) * k;
  const int64_t step = (big << 16) / out;
  int64_t pos = first_position(step);
  for (int i = 0; i < out; ++i, pos += step) {
    if (pos < 0) {
      taps[i] = Tap{0, 0, 0};
      continue;
    }
    const int64_t index = pos >> 16;
    if (index > big - 2) {
      const auto last = static_cast<uint16_t>(n - 1);
      taps[i] = Tap{last, last, 0};
      continue;
    }
    const auto lo = static_cast<uint16_t>(index / k);
    const auto hi = static_cast<uint16_t>((index + 1) / k);
    const auto w = static_cast<uint8_t>((pos >> (16 - WEIGHT_BITS)) & (WEIGHT_ONE - 1));
    taps[i] = lo == hi ? Tap{lo, lo, 0} : Tap{lo, hi, w};
  }
}

void sharp_scaler_fit(SharpScaler& s, int src_w, int src_h, int k, int out_w, int out_h) {
  s.out_w = out_w;
  s.out_h = out_h;
  s.across.resize(static_cast<size_t>(out_w));
  s.down.resize(static_cast<size_t>(out_h));
  sharp_taps(src_w, k, out_w, s.across.data());
  sharp_taps(src_h, k, out_h, s.down.data());
  s.colours.resize(static_cast<size_t>(src_w));
  for (auto& row : s.rows) row.resize(static_cast<size_t>(out_w));
}

void sharp_scale(SharpScaler& s, const uint8_t* src, int src_stride, const uint32_t colour[16],
                 uint8_t* dst, int pitch) {
  sharp_scale_part(s, src, src_stride, colour, dst, pitch, Rect{0, 0, s.out_w, s.out_h});
}

Rect sharp_output_part(const SharpScaler& s, const Rect& frame_part) {
  const auto span = [](const std::vector<Tap>& taps, int from, int to, int& first, int& end) {
    first = static_cast<int>(taps.size());
    end = 0;
    for (size_t i = 0; i < taps.size(); ++i) {
      const Tap t = taps[i];
      const int reach = t.w == 0 ? t.lo : t.hi;
      if (t.lo >= to || reach < from) continue;
      if (first > static_cast<int>(i)) first = static_cast<int>(i);
      end = static_cast<int>(i) + 1;
    }
  };
  int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  span(s.across, frame_part.x, frame_part.x + frame_part.w, x0, x1);
  span(s.down, frame_part.y, frame_part.y + frame_part.h, y0, y1);
  if (x1 <= x0 || y1 <= y0) return Rect{0, 0, 0, 0};
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

void sharp_scale_part(SharpScaler& s, const uint8_t* src, int src_stride, const uint32_t colour[16],
                      uint8_t* dst, int pitch, const Rect& part) {
  s.row_of[0] = s.row_of[1] = -1;
  const auto from = static_cast<size_t>(part.x), to = static_cast<size_t>(part.x + part.w);
  for (int y = part.y; y < part.y + part.h; ++y) {
    const Tap t = s.down[static_cast<size_t>(y)];
    auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<std::ptrdiff_t>(y) * pitch);
    if (y > part.y && same_tap(t, s.down[static_cast<size_t>(y) - 1])) {
      const auto* above =
          reinterpret_cast<const uint32_t*>(dst + static_cast<std::ptrdiff_t>(y - 1) * pitch);
      std::memcpy(out + from, above + from, (to - from) * sizeof(uint32_t));
      continue;
    }
    const uint64_t* a = row_across(s, t.lo, -1, src, src_stride, colour, from, to);
    if (t.w == 0) {
      for (size_t i = from; i < to; ++i) out[i] = collapse(a[i]);
      continue;
    }
    const uint64_t* b = row_across(s, t.hi, t.lo, src, src_stride, colour, from, to);
    for (size_t i = from; i < to; ++i) out[i] = mix_down(a[i], b[i], t.w);
  }
}

}  // namespace platform
