#include "sound/tone_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace tone_analysis {
namespace {

// Edges fall on whole samples, so the edges of one tone lie within a sample of a straight line;
// an edge further off than this belongs to another tone.
constexpr double BAND_SAMPLES = 1.5;
// Points at each end of a piece left out of its line fit: they may belong to the neighbour.
constexpr std::size_t FIT_TRIM = 2;
// A piece of fewer half periods than this is a change of pitch, not a tone.
constexpr std::size_t MIN_TONE_INTERVALS = 3;
// Neighbouring pieces whose pitches differ by less than this share are one tone.
constexpr double SAME_PITCH = 0.005;

struct Stretch {
  std::size_t begin, end;  // samples [begin, end)
  bool sounding;
};

struct Line {
  double t0, slope;  // edge k lies at t0 + slope * k (samples)
};

// -1, 0 or 1 per sample: below, within or above half the peak amplitude.
std::vector<int8_t> levels(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  std::vector<int8_t> out(samples.size(), 0);
  if (peak == 0) return out;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int s = samples[i];
    if (2 * s > peak) out[i] = 1;
    if (2 * s < -peak) out[i] = -1;
  }
  return out;
}

std::vector<Stretch> stretches(const std::vector<int8_t>& level) {
  std::vector<Stretch> out;
  std::size_t begin = 0;
  for (std::size_t i = 1; i <= level.size(); ++i) {
    if (i < level.size() && (level[i] != 0) == (level[begin] != 0)) continue;
    out.push_back(Stretch{begin, i, level[begin] != 0});
    begin = i;
  }
  return out;
}

// Where the wave changes sign inside the stretch. It crossed somewhere between the last sample
// of the old sign and the first of the new, half a sample before the latter on average.
std::vector<double> edges(const std::vector<int8_t>& level, const Stretch& s) {
  std::vector<double> out;
  for (std::size_t i = s.begin + 1; i < s.end; ++i) {
    if (level[i] != level[i - 1]) out.push_back(static_cast<double>(i) - 0.5);
  }
  return out;
}

// The last edge from `first` on that lies, with all edges between, within BAND_SAMPLES of one
// straight line through edge `first`: the slopes that keep every edge so far in the band form
// an interval, and the run ends when it is empty.
std::size_t straight_run_end(const std::vector<double>& e, std::size_t first) {
  double lo = 0.0, hi = HUGE_VAL;
  std::size_t last = first;
  for (std::size_t k = first + 1; k < e.size(); ++k) {
    const double d = static_cast<double>(k - first);
    lo = std::max(lo, (e[k] - e[first] - BAND_SAMPLES) / d);
    hi = std::min(hi, (e[k] - e[first] + BAND_SAMPLES) / d);
    if (lo > hi) break;
    last = k;
  }
  return last;
}

// Least squares over edges i..j, without the ends when the piece is long enough.
Line fit_line(const std::vector<double>& e, std::size_t i, std::size_t j) {
  const std::size_t trim = std::min(FIT_TRIM, (j - i) / 4);
  i += trim;
  j -= trim;
  const double n = static_cast<double>(j - i + 1);
  double sk = 0, st = 0, skk = 0, skt = 0;
  for (std::size_t k = i; k <= j; ++k) {
    const double kk = static_cast<double>(k);
    sk += kk;
    st += e[k];
    skk += kk * kk;
    skt += kk * e[k];
  }
  const double den = n * skk - sk * sk;
  const double slope = den > 0 ? (n * skt - sk * st) / den : 0.0;
  return Line{(st - slope * sk) / n, slope};
}

struct Piece {
  std::size_t first, last;  // edges
  Line line;
};

// The straight pieces of a stretch's edges, one after another. The interval in which the pitch
// changes lies on neither line: the first edge after it starts the next piece. A piece of
// fewer than MIN_TONE_INTERVALS half periods is such a change (or a tone too short to
// measure) and is left out; its neighbours' lines place the change.
std::vector<Piece> straight_pieces(const std::vector<double>& e) {
  std::vector<Piece> pieces;
  for (std::size_t first = 0; first < e.size();) {
    const std::size_t last = straight_run_end(e, first);
    if (last - first >= MIN_TONE_INTERVALS) {
      pieces.push_back(Piece{first, last, fit_line(e, first, last)});
    }
    first = last + 1;
  }
  if (pieces.empty()) pieces.push_back(Piece{0, e.size() - 1, fit_line(e, 0, e.size() - 1)});
  return pieces;
}

// Where the phase lines of two neighbouring pieces meet, kept between the first edge of the
// latter and the edges at the end of the former that its fit left out (a piece's run may
// take in an edge or two of the next tone before the difference shows).
double meeting_point(const Piece& a, const Piece& b, const std::vector<double>& e) {
  const double lo = e[std::max(a.first, a.last - std::min(a.last, FIT_TRIM + 1))];
  const double hi = e[b.first];
  if (a.line.slope == b.line.slope) return (lo + hi) / 2;
  const double k = (b.line.t0 - a.line.t0) / (a.line.slope - b.line.slope);
  return std::clamp(a.line.t0 + a.line.slope * k, lo, hi);
}

// A sounding stretch with too few edges for a line: the frequency from its edge spacing.
Run short_tone(const Stretch& s, const std::vector<double>& e, int rate) {
  double half = static_cast<double>(s.end - s.begin);
  if (e.size() >= 2) {
    half = (e.back() - e.front()) / static_cast<double>(e.size() - 1);
  } else if (e.size() == 1) {
    half = std::max(e[0] - static_cast<double>(s.begin), static_cast<double>(s.end) - e[0]);
  }
  return Run{static_cast<double>(s.begin), static_cast<double>(s.end), rate / (2.0 * half)};
}

// Appends a run of sound; one of the same pitch as the run before it (to SAME_PITCH) carries
// that run on: the edges of a tone can bend a little where it begins (the first edge sits off
// the line when a change of pitch came just before it), which splits it into two pieces.
void append_tone(std::vector<Run>& out, const Run& run, bool follows) {
  if (follows && !out.empty()) {
    Run& before = out.back();
    if (std::abs(run.hz - before.hz) <= SAME_PITCH * before.hz) {
      const double a = before.end - before.begin, b = run.end - run.begin;
      before.hz = (before.hz * a + run.hz * b) / (a + b);
      before.end = run.end;
      return;
    }
  }
  out.push_back(run);
}

void add_tones(const Stretch& s, const std::vector<double>& e, int rate, std::vector<Run>& out) {
  if (e.size() < 3) {
    out.push_back(short_tone(s, e, rate));
    return;
  }
  const std::vector<Piece> pieces = straight_pieces(e);
  double begin = static_cast<double>(s.begin);
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const bool last = p + 1 == pieces.size();
    const double end =
        last ? static_cast<double>(s.end) : meeting_point(pieces[p], pieces[p + 1], e);
    append_tone(out, Run{begin, end, rate / (2.0 * pieces[p].line.slope)}, p > 0);
    begin = end;
  }
}

}  // namespace

std::vector<Run> analyse(const std::vector<int16_t>& samples, int rate) {
  const std::vector<int8_t> level = levels(samples);
  std::vector<Run> runs;
  for (const Stretch& s : stretches(level)) {
    if (s.sounding) {
      add_tones(s, edges(level, s), rate, runs);
    } else {
      runs.push_back(Run{static_cast<double>(s.begin), static_cast<double>(s.end), 0.0});
    }
  }
  return runs;
}

}  // namespace tone_analysis
