// The speaker's state, shared by three threads: the program's, which queues tone changes; the
// audio worker's, which opens and closes the device (SDL may block there for a long time, so
// the program never does it); and the device's, whose callback plays the changes.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/common/square_wave.h"
#include "platform/common/tone_queue.h"
#include "platform/common/tone_timeline.h"

namespace platform::sdl {

constexpr int SAMPLE_RATE = 48000;
constexpr int BUFFER_SAMPLES = 480;  // 10 ms
constexpr uint64_t LATENCY_MS = 30;

struct Speaker {
  ToneQueue queue;  // from the program to the callback

  // The program's orders to the worker and the worker's answer, under `lock`; `wake` is
  // signalled on every change of them and on a tone queued while no device is open.
  std::mutex lock;
  std::condition_variable wake;
  bool quitting = false;
  bool finished = false;  // the worker has let go of the audio subsystem

  std::atomic<bool> open{false};  // a device is open and playing
  SDL_AudioDeviceID device = 0;   // the worker's own

  // The callback's, under `gate`, which the callback holds while it fills a buffer: the worker
  // takes it to make sure nothing more is played before it closes the device.
  std::mutex gate;
  bool closing = false;  // the callback plays silence and takes no change
  ToneTimeline timeline;
  SquareWave wave;
  std::atomic<int64_t> silent_samples{0};  // in a row, with no change waiting
};

}  // namespace platform::sdl
