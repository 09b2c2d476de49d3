// The SDL audio device the speaker plays on (48 kHz, mono, 16-bit, 10 ms buffers, 30 ms behind
// the program), as the speaker's worker drives it (common/speaker_worker): opened and closed
// on the worker's thread only, since both may block for as long as the sound system takes;
// the device's own thread asks for the samples, through a callback.

#include <SDL.h>

#include <cstdint>
#include <utility>

#include "platform/common/speaker_worker.h"
#include "platform/sdl/audio/quiet_alsa.h"
#include "platform/sdl/runtime/startup_trace.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

constexpr int BUFFER_SAMPLES = 480;  // 10 ms

SDL_AudioDeviceID device = 0;  // the worker's own

void SDLCALL fill_audio(void* user, Uint8* stream, int len) {
  speaker_render(*static_cast<SpeakerWorker*>(user), reinterpret_cast<int16_t*>(stream),
                 len / static_cast<int>(sizeof(int16_t)));
}

// SDL's audio side started (a driver that needs its sound server fails to start without it),
// then the default device opened and started.
bool device_open() {
  static bool first = true;
  const bool at_start = std::exchange(first, false);  // the try at start, traced
  if (at_start) quiet_alsa();                         // before SDL first looks for a device
  const uint64_t begun = clock_us();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  const uint64_t started = clock_us();
  if (at_start) startup_side_step("(audio thread) SDL_Init audio", begun, started);
  SDL_AudioSpec want{};
  want.freq = SPEAKER_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = BUFFER_SAMPLES;
  want.callback = fill_audio;
  want.userdata = &backend_speaker();
  SDL_AudioSpec have{};
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (at_start) startup_side_step("(audio thread) audio device open", started, clock_us());
  if (device == 0) return false;
  SDL_PauseAudioDevice(device, 0);
  return true;
}

// A device whose sound server went away stops for good.
bool device_lost() {
  return device != 0 && SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
}

void device_close() {
  if (device == 0) return;
  SDL_CloseAudioDevice(device);
  device = 0;
}

}  // namespace
}  // namespace platform::sdl

// In the order of SpeakerDriver: the device asks for its samples on a thread of its own, so
// there is nothing to write; 30 ms behind the program.
const platform::SpeakerDriver platform::speaker_driver = {
    sdl::clock_us, sdl::device_open, nullptr, sdl::device_lost, sdl::device_close, 30};
