/*
 * Folds words one after another into a running 64-bit value, so their order counts as well as
 * their content.
 */
#include "platform/common/run_digest.h"

#include <bit>
#include <cstring>

namespace platform::run {
namespace {

static_assert(std::endian::native == std::endian::little,
              "digests read the frame as little-endian words");

uint64_t mix(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0x9e3779b97f4a7c15ull;
  // Multiplying carries bits only upward; this brings the high half back down for the next word.
  return h ^ (h >> 32);
}

}  // namespace

uint64_t frame_digest(const Frame& frame) {
  // Whole words only: with a remainder, the last memcpy would read past the array.
  static_assert(sizeof frame.pixels % 8 == 0 && sizeof frame.palette == 16);
  uint64_t h = DIGEST_START;
  const auto* bytes = &frame.pixels[0][0];
  for (size_t at = 0; at < sizeof frame.pixels; at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    h = mix(h, word);
  }
  for (size_t at = 0; at < sizeof frame.palette; at += 8) {
    uint64_t word;
    std::memcpy(&word, frame.palette + at, 8);
    h = mix(h, word);
  }
  return h;
}

uint64_t add_tone(uint64_t digest, uint64_t ms, int hz) {
  return mix(mix(digest, ms), static_cast<uint64_t>(hz));
}

}  // namespace platform::run
