#include "platform/win32/audio/speaker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/win32/audio/wave_out.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

constexpr int CLOSE_AFTER_SILENT_MS = 1000;
// How long an open stream's worker waits for a buffer to come back before it looks again.
constexpr DWORD FEED_WAIT_MS = 100;
// At the end, how long the changes made may take to reach the stream, and how long the program
// waits for the worker.
constexpr std::chrono::milliseconds DRAIN_LIMIT{150};
constexpr std::chrono::milliseconds QUIT_LIMIT{300};

struct Speaker {
  ToneQueue queue;  // from the program to the worker
  std::mutex lock;
  std::condition_variable wake;  // an order, or a tone queued while no stream is open
  bool quitting = false;
  bool finished = false;
  std::atomic<bool> usable{true};
  std::atomic<bool> open{false};
  std::thread worker;
  bool abandoned = false;
};

// Never destroyed: a worker left behind may outlive main.
Speaker& speaker() {
  static Speaker& s = *new Speaker;
  return s;
}

bool quitting(Speaker& s) {
  std::lock_guard<std::mutex> hold(s.lock);
  return s.quitting;
}

// Waits until a tone is queued; false once the program quits.
bool tone_waiting(Speaker& s) {
  std::unique_lock<std::mutex> hold(s.lock);
  s.wake.wait(hold, [&] { return s.quitting || !tone_queue_empty(s.queue); });
  return !s.quitting;
}

// Plays until a second of silence, or until the program quits and its last changes are out.
void play(Speaker& s, Stream& stream) {
  auto give_up = std::chrono::steady_clock::time_point::max();
  while (!stream_silent_for(stream, s.queue, CLOSE_AFTER_SILENT_MS)) {
    if (give_up == std::chrono::steady_clock::time_point::max() && quitting(s)) {
      give_up = std::chrono::steady_clock::now() + DRAIN_LIMIT;
    }
    if (std::chrono::steady_clock::now() >= give_up || (quitting(s) && tone_queue_empty(s.queue))) {
      return;
    }
    stream_feed(stream, s.queue, FEED_WAIT_MS);
  }
}

void run(Speaker& s) {
  Stream& stream = *new Stream;  // large; the worker's own
  while (tone_waiting(s)) {
    if (!stream_open(stream, s.queue)) {
      s.usable.store(false);
      tone_queue_clear(s.queue);
      std::fputs("dropline: no audio device found; sound is off\n", stderr);
      break;
    }
    s.open.store(true);
    play(s, stream);
    s.open.store(false);
    stream_close(stream);
  }
  delete &stream;
  std::lock_guard<std::mutex> hold(s.lock);
  s.finished = true;
  s.wake.notify_all();
}

void change_tone(int hz) {
  Speaker& s = speaker();
  if (!s.worker.joinable() || !s.usable.load()) return;
  // The game stops the tone after every fall, sound on or off; with no stream open and nothing
  // waiting the speaker is silent already, and the stop need not open one.
  if (hz <= 0 && !s.open.load() && tone_queue_empty(s.queue)) return;
  tone_queue_push(s.queue, ToneChange{scheduler().stamp_change(), hz > 0 ? hz : 0});
  if (!s.open.load()) {
    std::lock_guard<std::mutex> hold(s.lock);
    s.wake.notify_all();
  }
}

}  // namespace

void speaker_open() {
  Speaker& s = speaker();
  if (s.worker.joinable() || s.abandoned) return;
  s.quitting = false;
  s.finished = false;
  s.worker = std::thread(run, std::ref(s));
}

void speaker_close() {
  Speaker& s = speaker();
  if (!s.worker.joinable()) return;
  std::unique_lock<std::mutex> hold(s.lock);
  s.quitting = true;
  s.wake.notify_all();
  const bool done = s.wake.wait_for(hold, QUIT_LIMIT, [&] { return s.finished; });
  hold.unlock();
  if (done) {
    s.worker.join();
  } else {
    s.worker.detach();
    s.abandoned = true;
  }
}

}  // namespace platform::win32

namespace platform {

void tone_start(int hz) {
  run::tone(hz);
  win32::change_tone(hz);
}

void tone_stop() {
  run::tone(0);
  win32::change_tone(0);
}

}  // namespace platform
