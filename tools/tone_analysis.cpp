// tone-analysis: measures the tones in a recording of the game's sound output (raw signed
// 16-bit mono samples in the machine's byte order, 48 kHz unless --rate says otherwise) and
// prints the runs of constant frequency, one a line: start (ms), duration (ms), frequency (Hz),
// silence as 0 Hz. The measuring itself is sound/tone_analysis.h.
//
// --self-test analyses a signal of known tones made here and reports whether they are found.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sound/tone_analysis.h"

namespace {

using tone_analysis::analyse;
using tone_analysis::Run;

constexpr int DEFAULT_RATE = 48000;

std::vector<int16_t> read_samples(std::FILE* in) {
  std::vector<int16_t> samples;
  unsigned char bytes[8192];
  std::size_t carry = 0;
  for (;;) {
    const std::size_t n = std::fread(bytes + carry, 1, sizeof bytes - carry, in) + carry;
    if (n == carry) break;
    const std::size_t whole = n / 2 * 2;
    for (std::size_t i = 0; i < whole; i += 2) {
      int16_t s;
      std::memcpy(&s, bytes + i, 2);
      samples.push_back(s);
    }
    carry = n - whole;
    if (carry != 0) bytes[0] = bytes[whole];
  }
  return samples;
}

void print_runs(const std::vector<Run>& runs, int rate) {
  const double ms = 1000.0 / rate;
  for (const Run& r : runs) {
    std::printf("%.2f %.2f %.1f\n", r.begin * ms, (r.end - r.begin) * ms, r.hz);
  }
}

// ---- self-test ------------------------------------------------------------------------------

struct Tone {
  double ms;
  double hz;  // 0: silence
};

// A phase-continuous square wave at a quarter of full scale, each tone starting at the first
// sample at or after its start time; starts are deliberately off the sample grid.
std::vector<int16_t> synthesise(const std::vector<Tone>& tones, double start_ms, int rate) {
  std::vector<int16_t> out(static_cast<std::size_t>(std::ceil(start_ms * rate / 1000.0)), 0);
  double t = start_ms, phase = 0.3;
  for (const Tone& tone : tones) {
    t += tone.ms;
    const auto end = static_cast<std::size_t>(std::ceil(t * rate / 1000.0));
    while (out.size() < end) {
      if (tone.hz == 0) {
        out.push_back(0);
        continue;
      }
      out.push_back(phase < 0.5 ? 8192 : -8192);
      phase += tone.hz / rate;
      phase -= std::floor(phase);
    }
  }
  return out;
}

int self_test() {
  const std::vector<Tone> tones = {{40, 1900}, {30, 100},    {40, 1800}, {30, 100},
                                   {20.5, 0},  {25, 1234.5}, {61.3, 97}, {40, 200},
                                   {40, 100},  {40, 1500},   {40, 1400}, {15, 0}};
  const double start_ms = 100.013;
  const int rate = DEFAULT_RATE;
  const std::vector<Run> runs = analyse(synthesise(tones, start_ms, rate), rate);
  bool ok = runs.size() == tones.size() + 1 && runs[0].hz == 0;
  double t = start_ms;
  for (std::size_t i = 0; ok && i < tones.size(); ++i) {
    const Run& r = runs[i + 1];
    const double begin_ms = r.begin * 1000.0 / rate, ms = (r.end - r.begin) * 1000.0 / rate;
    ok = std::abs(begin_ms - t) < 0.1 && std::abs(ms - tones[i].ms) < 0.1 &&
         std::abs(r.hz - tones[i].hz) <= 0.002 * tones[i].hz;
    t += tones[i].ms;
  }
  if (!ok) {
    std::printf("self-test failed; the runs found:\n");
    print_runs(runs, rate);
    return 1;
  }
  std::printf("self-test passed: %zu tones found to 0.1 ms and 0.2%%\n", tones.size());
  return 0;
}

constexpr const char* USAGE =
    "usage: tone-analysis [--rate HZ] FILE|-\n"
    "       tone-analysis --self-test\n"
    "\n"
    "Reads raw signed 16-bit mono samples (machine byte order, default 48000 Hz) and prints\n"
    "the runs of constant frequency: start ms, duration ms, frequency Hz (0 for silence).\n";

struct Options {
  int rate = DEFAULT_RATE;
  const char* path = nullptr;  // "-" for standard input
  bool self_test = false;
};

// False on anything but [--rate HZ] and one path, or --self-test.
bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--self-test") {
      options.self_test = true;
    } else if (arg == "--rate" && i + 1 < argc) {
      options.rate = std::atoi(argv[++i]);
    } else if (options.path == nullptr && (arg == "-" || arg[0] != '-')) {
      options.path = argv[i];
    } else {
      return false;
    }
  }
  return options.self_test || (options.path != nullptr && options.rate > 0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  if (options.self_test) return self_test();
  const bool from_stdin = std::strcmp(options.path, "-") == 0;
  std::FILE* in = from_stdin ? stdin : std::fopen(options.path, "rb");
  if (in == nullptr) {
    std::fprintf(stderr, "tone-analysis: cannot open %s\n", options.path);
    return 1;
  }
  const std::vector<int16_t> samples = read_samples(in);
  if (!from_stdin) std::fclose(in);
  print_runs(analyse(samples, options.rate), options.rate);
  return 0;
}
