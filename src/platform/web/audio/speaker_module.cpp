// The speaker's own small WebAssembly module, run by the audio worklet (audio/speaker_worklet.js):
// the desktop's square wave and tone timing, on the context's frame clock. Tone changes come
// stamped with the frame they belong to (audio/speaker.cpp adds the latency), so the timeline maps
// frames to samples one to one and each change lands on its own sample.
#include <cstdint>

#include "platform/common/tone_timeline.h"

namespace {

constexpr int MAX_BLOCK = 1024;

struct Speaker {
  platform::ToneTimeline timeline;
  platform::SquareWave wave;
  platform::ToneQueue queue;
  int16_t block[MAX_BLOCK];
};

Speaker speaker;

}  // namespace

extern "C" {

// A fresh speaker at the context's sample rate.
__attribute__((export_name("speaker_start"))) void speaker_start(int rate) {
  speaker.timeline = platform::make_timeline(rate, static_cast<uint64_t>(rate), 0);
  speaker.wave = platform::SquareWave{};
  platform::tone_queue_clear(speaker.queue);
}

// The tone becomes hz (0: silence) at the given frame.
__attribute__((export_name("speaker_change"))) void speaker_change(double frame, int hz) {
  const uint64_t at = frame > 0 ? static_cast<uint64_t>(frame) : 0;
  platform::tone_queue_push(speaker.queue, platform::ToneChange{at, hz > 0 ? hz : 0});
}

// The n samples from the given frame on; the address of the block that holds them.
__attribute__((export_name("speaker_render"))) const int16_t* speaker_render(double frame, int n) {
  if (n > MAX_BLOCK) n = MAX_BLOCK;
  const uint64_t now = frame > 0 ? static_cast<uint64_t>(frame) : 0;
  platform::render_tones(speaker.timeline, speaker.wave, speaker.queue, speaker.block, n, now);
  return speaker.block;
}

}  // extern "C"
