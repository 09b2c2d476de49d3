#include "platform/web/audio/speaker.h"

#include <cstdint>

#include "platform/common/run_session.h"
#include "platform/common/tone_timeline.h"
#include "platform/platform.h"
#include "platform/web/page.h"
#include "platform/web/time/clock.h"

namespace platform::web {
namespace {

constexpr uint64_t CLOCK_RATE = 1000000;  // the clock counts microseconds
constexpr uint64_t LATENCY_MS = 50;

struct Speaker {
  bool open = false;
  // Maps the program's time to the context's frames. Its stream position is the frame the
  // context renders next, so it is put back in step only while silent (see timeline_follow;
  // the change being made is the next one).
  ToneTimeline timeline;
  int hz = 0;              // the last change sent
  int64_t last_frame = 0;  // and its frame
};

Speaker& speaker() {
  static Speaker s;
  return s;
}

bool silent(const Speaker& s, int64_t frame_now) {
  return s.hz == 0 && frame_now >= s.last_frame;
}

// The change is stamped with the program's time on entry; the time spent here (the page's calls
// may be paused by its garbage collector) is absorbed, so that it lengthens no tone.
void change_tone(int hz) {
  const uint64_t entry = clock_us();
  const uint64_t program_now = scheduler().stamp_change();
  Speaker& s = speaker();
  if (!s.open) return;
  const int rate = web_audio_rate();
  const double frame = web_audio_frame();
  if (rate <= 0 || frame < 0) return;
  if (s.timeline.rate != rate || s.timeline.clock_rate != CLOCK_RATE) {
    s.timeline = make_timeline(rate, CLOCK_RATE, LATENCY_MS);
  }
  const int64_t now_frame = static_cast<int64_t>(frame);
  const bool was_silent = silent(s, now_frame);
  s.timeline.next_sample = now_frame;
  timeline_follow(s.timeline, entry, 0, was_silent, program_now);
  s.last_frame = sample_at(s.timeline, program_now);
  s.hz = hz;
  web_audio_change(static_cast<double>(s.last_frame), hz);
  scheduler().absorb(clock_us() - entry);
}

}  // namespace

void audio_open() {
  Speaker& s = speaker();
  if (s.open) return;
  s = Speaker{};
  web_audio_open();
  s.open = true;
}

void audio_close() {
  Speaker& s = speaker();
  if (!s.open) return;
  web_audio_close();
  s.open = false;
}

}  // namespace platform::web

namespace platform {

// The page keeps its own tone verbs, not the shared speaker worker's: the page has no thread to
// run a worker on, and its audio worklet already renders each change at its stamped frame.
void tone_start(int hz) {
  run::tone(hz);
  web::change_tone(hz > 0 ? hz : 0);
}

void tone_stop() {
  run::tone(0);
  web::change_tone(0);
}

}  // namespace platform
