// Digests of what a run shows and sounds: the frame (pixels and palette) and the timeline of
// tone changes. 64 bits a word at a time, so that a frame's digest costs a few microseconds.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform::run {

constexpr uint64_t DIGEST_START = 0xcbf29ce484222325ull;

uint64_t frame_digest(const Frame& frame);
// The tone digest so far, with one more change: at `ms` of run time the tone became `hz`.
uint64_t add_tone(uint64_t digest, uint64_t ms, int hz);

}  // namespace platform::run
