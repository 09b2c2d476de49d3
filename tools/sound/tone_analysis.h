// Measures the tones in the game's sound: the runs of constant frequency in a stream of signed
// 16-bit mono samples, silence as 0 Hz. Shared by the `tone-analysis` tool, which measures
// recordings of the real sound, and by the tests that render the program's tones to samples.
//
// The sound is a square wave whose phase runs on across changes of pitch. Each edge of the wave
// is half a period further on in phase, so the edge times plotted against their count lie on a
// straight line while the pitch holds and bend where it changes. The edges are split into
// straight pieces; a piece's slope gives its frequency, and two neighbouring pieces' lines meet
// where the pitch changed, which places every change to a fraction of a sample. A silence
// begins and ends where the samples become zero or stop being zero.
#pragma once

#include <cstdint>
#include <vector>

namespace tone_analysis {

struct Run {
  double begin, end;  // in samples, [begin, end)
  double hz;          // 0: silence
};

// The runs one after another, covering every sample.
std::vector<Run> analyse(const std::vector<int16_t>& samples, int rate);

}  // namespace tone_analysis
