/*
 * Holds the one frame that all drawing shares, and turns six-bit EGA colours into RGB.
 */
#include "platform/platform.h"

namespace platform {

Frame& frame() {
  static Frame video_memory{};
  return video_memory;
}

Rgb ega_to_rgb(uint8_t value) {
  // Each channel adds two bits: 20 gives red 0xAA, green 0x55, blue 0.
  auto channel = [value](int two_thirds_bit, int one_third_bit) {
    int level = 0;
    if (value & (1 << two_thirds_bit)) level += 0xAA;
    if (value & (1 << one_third_bit)) level += 0x55;
    return static_cast<uint8_t>(level);
  };
  return Rgb{channel(2, 5), channel(1, 4), channel(0, 3)};
}

}  // namespace platform
