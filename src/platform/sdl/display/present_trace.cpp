/*
 * Counts presents and prints timing lines for them. The caller keeps one PresentTrace and passes
 * it to each trace_present, whose counter and drawn_seen flag let each start-up line come out only
 * once.
 */
#include "platform/sdl/display/present_trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sdl/runtime/startup_trace.h"

namespace platform::sdl {
namespace {

// Only the low four bits of a pixel count, so 17 is tallied as index 1.
void trace_each(double ms, const uint8_t (*pixels)[SCREEN_W], const uint8_t* palette) {
  unsigned count[16] = {};
  for (int y = 0; y < SCREEN_H; ++y) {
    for (int x = 0; x < SCREEN_W; ++x) count[pixels[y][x] & 15]++;
  }
  // A palette byte takes at most 4 characters with its space and a count 7 (224000 pixels), so the
  // 32 numbers need at most 176 of the 512.
  char line[512];
  int n = std::snprintf(line, sizeof line, "dropline: present at %.1f ms palette", ms);
  for (int i = 0; i < 16; ++i) n += std::snprintf(line + n, sizeof line - n, " %u", palette[i]);
  n += std::snprintf(line + n, sizeof line - n, " pixels");
  for (int i = 0; i < 16; ++i) n += std::snprintf(line + n, sizeof line - n, " %u", count[i]);
  std::fprintf(stderr, "%s\n", line);
}

}  // namespace

PresentTrace make_present_trace(bool startup) {
  PresentTrace t;
  t.startup = startup;
  const char* each = std::getenv("DROPLINE_TRACE_PRESENTS");
  t.each = each != nullptr && std::strcmp(each, "1") == 0;
  return t;
}

void trace_present(PresentTrace& t, uint64_t begun, uint64_t shown, bool drawn,
                   const uint8_t (*pixels)[SCREEN_W], const uint8_t* palette) {
  t.presents++;
  const double ms = static_cast<double>(shown) / 1000.0;
  if (t.presents == 1) {
    startup_step_at("the first screen drawn", begun);
    startup_step_at("first present", shown);
  }
  if (t.startup && t.presents == 1) {
    std::fprintf(stderr, "dropline: first frame presented at %.1f ms\n", ms);
  }
  if (t.startup && drawn && !t.drawn_seen) {
    std::fprintf(stderr, "dropline: first drawn frame presented at %.1f ms\n", ms);
  }
  // Set after the test above: if presents 1 and 2 are undrawn and 3 is drawn, only 3 is reported.
  t.drawn_seen = t.drawn_seen || drawn;
  if (t.each) trace_each(static_cast<double>(begun) / 1000.0, pixels, palette);
}

}  // namespace platform::sdl
