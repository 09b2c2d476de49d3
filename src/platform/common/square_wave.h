// The speaker's sound: a square wave at about a quarter of full scale. The phase runs on
// across changes of pitch, as a speaker cone does not jump back when the pitch changes.
#pragma once

#include <cstdint>

namespace platform {

constexpr int16_t SQUARE_AMPLITUDE = 8192;  // a quarter of 16-bit full scale

struct SquareWave {
  double phase = 0.0;  // 0 to 1; high in the first half of a period
  int hz = 0;          // 0: silent
};

// n mono samples at the sample rate.
void square_wave_render(SquareWave& wave, int16_t* out, int n, int rate);

}  // namespace platform
