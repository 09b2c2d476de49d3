#include "platform/sdl/audio/audio.h"

#include <SDL.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/common/tone_timeline.h"
#include "platform/platform.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

constexpr int SAMPLE_RATE = 48000;
constexpr int BUFFER_SAMPLES = 480;  // 10 ms
constexpr uint64_t LATENCY_MS = 30;
constexpr uint64_t DRAIN_LIMIT_MS = 200;

struct Speaker {
  // Finding and opening the device can take a while (drivers are probed one by one), so it is
  // done beside the program, which meanwhile shows its screen; tones wait for `ready`.
  std::thread opener;
  std::atomic<bool> ready{false};
  SDL_AudioDeviceID device = 0;
  ToneTimeline timeline;  // the callback's own
  SquareWave wave;        // the callback's own
  ToneQueue queue;
};

// Never destroyed: the device's thread may outlive main when the program ends without
// closing the display.
Speaker& speaker() {
  static Speaker& s = *new Speaker;
  return s;
}

void SDLCALL fill_audio(void* user, Uint8* stream, int len) {
  Speaker& s = *static_cast<Speaker*>(user);
  const int n = len / static_cast<int>(sizeof(int16_t));
  render_tones(s.timeline, s.wave, s.queue, reinterpret_cast<int16_t*>(stream), n, clock_now());
}

void change_tone(int hz) {
  Speaker& s = speaker();
  if (!s.ready.load(std::memory_order_acquire)) return;
  tone_queue_push(s.queue, ToneChange{program_time(), hz > 0 ? hz : 0});
}

void open_device(Speaker& s) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  s.timeline = make_timeline(SAMPLE_RATE, clock_rate(), LATENCY_MS);
  s.wave = SquareWave{};
  tone_queue_clear(s.queue);
  SDL_AudioSpec want{};
  want.freq = SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = fill_audio;
  want.userdata = &s;
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s.device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(s.device, 0);
  s.ready.store(true, std::memory_order_release);
}

}  // namespace

void audio_open() {
  Speaker& s = speaker();
  if (s.opener.joinable() || s.ready.load()) return;
  s.opener = std::thread(open_device, std::ref(s));
}

void audio_close() {
  Speaker& s = speaker();
  if (s.opener.joinable()) s.opener.join();
  if (!s.ready.load()) return;
  const uint64_t give_up = clock_now() + ms_to_counts(DRAIN_LIMIT_MS);
  while (!tone_queue_empty(s.queue) && clock_now() < give_up) SDL_Delay(1);
  s.ready.store(false);
  SDL_CloseAudioDevice(s.device);
  s.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform::sdl

namespace platform {

void tone_start(int hz) {
  sdl::change_tone(hz);
}
void tone_stop() {
  sdl::change_tone(0);
}

}  // namespace platform
