#include "platform/sdl/audio/audio.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/sdl/audio/device.h"
#include "platform/sdl/audio/quiet_alsa.h"
#include "platform/sdl/audio/speaker.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

using std::chrono::milliseconds;

// The device is closed after this much silence.
constexpr int CLOSE_AFTER_SILENT_MS = 1000;
// How often the worker looks at an open device's silence.
constexpr milliseconds SILENCE_CHECK{100};
// At the end, how long the worker lets the changes made reach the callback, and how long the
// program waits for the worker.
constexpr milliseconds DRAIN_LIMIT{150};
constexpr milliseconds QUIT_LIMIT{200};

struct Worker {
  std::thread thread;
  bool abandoned = false;
};

// Never destroyed: the worker and the device's thread may outlive main when the audio side is
// left behind.
Speaker& speaker() {
  static Speaker& s = *new Speaker;
  return s;
}

// Never destroyed either: the process may end through exit() while the worker runs (Xlib ends
// it so when the X server goes away), and destroying a std::thread that runs aborts it.
Worker& worker() {
  static Worker& w = *new Worker;
  return w;
}

// A device that could not be opened (no sound server, or one that went away) is tried again
// at a later tone, at most this often, so that sound comes back by itself; the tones made
// meanwhile are dropped, as a speaker without power drops them.
constexpr auto RETRY_AFTER = std::chrono::seconds(1);

struct Retry {
  bool failing = false;
  std::chrono::steady_clock::time_point failed_at{};
};

// Opens the device for the tones waiting; false (the tones dropped) when it cannot be opened,
// or when it failed less than RETRY_AFTER ago. The first failure of a run of them is told.
// SDL's audio side started (a driver that needs its sound server fails to start without it),
// then the device opened.
bool start_device(Speaker& s) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  return device_open(s);
}

bool open_for_tones(Speaker& s, Retry& retry) {
  const auto now = std::chrono::steady_clock::now();
  const bool too_soon = retry.failing && now - retry.failed_at < RETRY_AFTER;
  if (!too_soon && start_device(s)) {
    retry.failing = false;
    return true;
  }
  if (!too_soon) {
    if (!retry.failing) {
      std::fputs("dropline: the audio device cannot be opened; sound is off until it can\n",
                 stderr);
    }
    retry = Retry{true, now};
  }
  tone_queue_clear(s.queue);
  return false;
}

// Waits for the next thing to do: an order, a tone while the device is closed, or (device
// open) the next look at its silence. False once the program quits.
bool next_round(Speaker& s) {
  std::unique_lock<std::mutex> hold(s.lock);
  if (s.open.load()) {
    s.wake.wait_for(hold, SILENCE_CHECK, [&] { return s.quitting; });
  } else {
    s.wake.wait(hold, [&] { return s.quitting || !tone_queue_empty(s.queue); });
  }
  return !s.quitting;
}

// Opens the device while there are tones to play and closes it after a second of silence.
void serve(Speaker& s, Retry retry) {
  while (next_round(s)) {
    if (s.open.load() && (device_lost(s) || device_hush_if_silent(s, CLOSE_AFTER_SILENT_MS))) {
      device_close(s);
    }
    if (!s.open.load() && !tone_queue_empty(s.queue)) open_for_tones(s, retry);
  }
}

void finish(Speaker& s) {
  const auto give_up = std::chrono::steady_clock::now() + DRAIN_LIMIT;
  while (s.open.load() && !tone_queue_empty(s.queue) &&
         std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(milliseconds(1));
  }
  device_close(s);
}

void run(Speaker& s) {
  quiet_alsa();
  // Opened at once, so that the first tone finds the device ready.
  Retry retry;
  if (!start_device(s)) {
    std::fputs("dropline: no audio device found; sound is off until one can be opened\n", stderr);
    retry = Retry{true, std::chrono::steady_clock::now()};
  }
  serve(s, retry);
  finish(s);
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::lock_guard<std::mutex> hold(s.lock);
  s.finished = true;
  s.wake.notify_all();
}

void change_tone(int hz) {
  Speaker& s = speaker();
  if (!worker().thread.joinable()) return;
  // The game stops the tone after every fall, sound on or off; with no device open and
  // nothing waiting the speaker is silent already, and the stop need not open one.
  const ToneChange change{scheduler().stamp_change(), hz > 0 ? hz : 0};
  const bool needed = hz > 0 || s.open.load() || !tone_queue_empty(s.queue);
  if (needed) tone_queue_push(s.queue, change);
  if (needed && !s.open.load()) {
    std::lock_guard<std::mutex> hold(s.lock);
    s.wake.notify_all();
  }
}

}  // namespace

void audio_open() {
  Worker& w = worker();
  if (w.thread.joinable() || w.abandoned) return;
  w.thread = std::thread(run, std::ref(speaker()));
}

void audio_close() {
  Worker& w = worker();
  if (!w.thread.joinable()) return;
  Speaker& s = speaker();
  std::unique_lock<std::mutex> hold(s.lock);
  s.quitting = true;
  s.wake.notify_all();
  const bool done = s.wake.wait_for(hold, QUIT_LIMIT, [&] { return s.finished; });
  hold.unlock();
  if (done) {
    w.thread.join();
  } else {
    w.thread.detach();
    w.abandoned = true;
  }
}

bool audio_abandoned() {
  return worker().abandoned;
}

}  // namespace platform::sdl

namespace platform {

void tone_start(int hz) {
  run::tone(hz);
  sdl::change_tone(hz);
}
void tone_stop() {
  run::tone(0);
  sdl::change_tone(0);
}

}  // namespace platform
