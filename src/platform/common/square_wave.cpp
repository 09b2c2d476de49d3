/*
 * Steps a phase held in the wave, so consecutive buffers join without a jump.
 */
#include "platform/common/square_wave.h"

namespace platform {

void square_wave_render(SquareWave& wave, int16_t* out, int n, int rate) {
  if (wave.hz <= 0) {
    for (int i = 0; i < n; ++i) out[i] = 0;
    return;
  }
  const double step = static_cast<double>(wave.hz) / rate;
  for (int i = 0; i < n; ++i) {
    out[i] = wave.phase < 0.5 ? SQUARE_AMPLITUDE : static_cast<int16_t>(-SQUARE_AMPLITUDE);
    wave.phase += step;
    // Drops all whole periods, as a pitch above the rate can pass several per sample.
    if (wave.phase >= 1.0) wave.phase -= static_cast<int>(wave.phase);
  }
}

}  // namespace platform
