/*
 * Runs the SDL device on two sides: the callback renders queued tone changes and counts the zero
 * samples in a row, and the worker reads that count to decide when to close. Closing for silence
 * goes through device_hush_if_silent, after which the callback takes no change until device_open
 * clears `closing`.
 */
#include "platform/sdl/audio/device.h"

#include <algorithm>
#include <cstdint>

#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

void SDLCALL fill_audio(void* user, Uint8* stream, int len) {
  Speaker& s = *static_cast<Speaker*>(user);
  const int n = len / static_cast<int>(sizeof(int16_t));
  int16_t* out = reinterpret_cast<int16_t*>(stream);
  std::lock_guard<std::mutex> hold(s.gate);
  if (s.closing) {
    std::fill(out, out + n, int16_t{0});
    return;
  }
  render_tones(s.timeline, s.wave, s.queue, out, n, clock_us());
  const bool silent = std::all_of(out, out + n, [](int16_t v) { return v == 0; });
  if (silent) {
    s.silent_samples.fetch_add(n, std::memory_order_relaxed);
  } else {
    s.silent_samples.store(0, std::memory_order_relaxed);
  }
}

}  // namespace

bool device_open(Speaker& s) {
  {
    std::lock_guard<std::mutex> hold(s.gate);
    s.timeline = make_timeline(SAMPLE_RATE, 1000000, LATENCY_MS);
    s.wave = SquareWave{};
    s.closing = false;
  }
  s.silent_samples.store(0);
  SDL_AudioSpec want{};
  want.freq = SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = fill_audio;
  want.userdata = &s;
  SDL_AudioSpec have{};
  s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (s.device == 0) return false;
  // SDL opens a device paused; no callback runs before this call.
  SDL_PauseAudioDevice(s.device, 0);
  s.open.store(true);
  return true;
}

bool device_hush_if_silent(Speaker& s, int ms) {
  // For 1000 ms this is 48000 samples, or 100 buffers of 480.
  if (s.silent_samples.load(std::memory_order_relaxed) < int64_t{SAMPLE_RATE} * ms / 1000) {
    return false;
  }
  std::lock_guard<std::mutex> hold(s.gate);
  // The count was read without the gate, so a tone may have begun since. A change queued after
  // this check waits for the next device.
  if (s.wave.hz != 0 || !tone_queue_empty(s.queue)) return false;
  s.closing = true;
  return true;
}

bool device_lost(const Speaker& s) {
  return s.device != 0 && SDL_GetAudioDeviceStatus(s.device) == SDL_AUDIO_STOPPED;
}

void device_close(Speaker& s) {
  if (s.device == 0) return;
  s.open.store(false);
  SDL_CloseAudioDevice(s.device);
  s.device = 0;
}

}  // namespace platform::sdl
