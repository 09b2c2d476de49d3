// Sharp scaling in one pass: the picture the frame gives when it is first scaled up by a whole
// factor k with nearest-neighbour and then scaled linearly down to the output, computed
// straight from the frame's pixels, without the large picture in between.
//
// Each axis is a table of taps: output pixel i mixes two frame pixels. The taps follow the
// fixed-point arithmetic of SDL's linear stretch (16.16 positions, pixel centres at halves,
// 7-bit weights, edges held) and the four pixels are mixed as it mixes them, rounding once at
// the end, so that the result is the one the two passes through SDL gave.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/common/viewport.h"

namespace platform {

struct Tap {
  uint16_t lo, hi;  // the frame pixels mixed
  uint8_t w;        // the weight of hi in 128ths; 0: lo alone
};

// The taps of an axis of n frame pixels scaled by k, then to out pixels; taps has out entries.
void sharp_taps(int n, int k, int out, Tap* taps);

// The whole picture. It keeps the taps and two frame rows scaled across (each channel times
// 128, unrounded), so each frame row is scaled across once and equal output rows are copied.
struct SharpScaler {
  int out_w = 0, out_h = 0;
  std::vector<Tap> across, down;
  std::vector<uint32_t> colours;  // one frame row in colours
  std::vector<uint64_t> rows[2];  // frame rows scaled across: four 16-bit channels a pixel
  int row_of[2] = {-1, -1};
};

void sharp_scaler_fit(SharpScaler& s, int src_w, int src_h, int k, int out_w, int out_h);
// Writes the picture as ARGB to dst (pitch in bytes): src is rows of palette indices,
// src_stride bytes apart; colour the ARGB of each index (only the low 4 bits are used).
void sharp_scale(SharpScaler& s, const uint8_t* src, int src_stride, const uint32_t colour[16],
                 uint8_t* dst, int pitch);

// The output pixels whose colour depends on any frame pixel of frame_part (the taps that reach
// into it): scaling that part of the output again gives exactly the pixels a whole scale gives
// there. Empty (0 x 0) when none does.
Rect sharp_output_part(const SharpScaler& s, const Rect& frame_part);
// Only the output pixels of part (output coordinates, within out_w x out_h) are written; dst is
// still the whole picture's first pixel.
void sharp_scale_part(SharpScaler& s, const uint8_t* src, int src_stride, const uint32_t colour[16],
                      uint8_t* dst, int pitch, const Rect& part);

}  // namespace platform
