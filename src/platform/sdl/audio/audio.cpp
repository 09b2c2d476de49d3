#include "platform/sdl/audio/audio.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/platform.h"
#include "platform/sdl/audio/device.h"
#include "platform/sdl/audio/quiet_alsa.h"
#include "platform/sdl/audio/speaker.h"
#include "platform/sdl/audio/tone_log.h"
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

void no_device(Speaker& s) {
  s.usable.store(false);
  tone_queue_clear(s.queue);
  std::fputs("dropline: no audio device found; sound is off\n", stderr);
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
void serve(Speaker& s) {
  while (next_round(s)) {
    if (s.open.load() && device_hush_if_silent(s, CLOSE_AFTER_SILENT_MS)) device_close(s);
    if (!s.open.load() && !tone_queue_empty(s.queue) && !device_open(s)) {
      no_device(s);
      return;
    }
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
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    no_device(s);
  } else {
    if (device_open(s)) {
      serve(s);
    } else {
      no_device(s);
    }
    finish(s);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard<std::mutex> hold(s.lock);
  s.finished = true;
  s.wake.notify_all();
}

void change_tone(int hz) {
  Speaker& s = speaker();
  if (!worker().thread.joinable() || !s.usable.load()) return;
  // The game stops the tone after every fall, sound on or off; with no device open and
  // nothing waiting the speaker is silent already, and the stop need not open one.
  const ToneChange change{scheduler().stamp_change(), hz > 0 ? hz : 0};
  const bool needed = hz > 0 || s.open.load() || !tone_queue_empty(s.queue);
  if (needed) tone_queue_push(s.queue, change);
  // Logged once it is queued: a hold-up between the stamp and the queue can land the change
  // late in the sound, and the log then counts it.
  tone_log_write(change.at, change.hz);
  if (needed && !s.open.load()) {
    std::lock_guard<std::mutex> hold(s.lock);
    s.wake.notify_all();
  }
}

}  // namespace

void audio_open() {
  Worker& w = worker();
  if (w.thread.joinable() || w.abandoned) return;
  tone_log_open();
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
  tone_log_close();
}

bool audio_abandoned() {
  return worker().abandoned;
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
