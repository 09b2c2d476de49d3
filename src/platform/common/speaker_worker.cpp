#include "platform/common/speaker_worker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace platform {
namespace {

using std::chrono::milliseconds;

constexpr int CLOSE_AFTER_SILENT_MS = 1000;
constexpr uint64_t RETRY_AFTER_US = 1000000;
// How long a round of an open output waits: how often the worker looks at its silence.
constexpr int ROUND_MS = 100;
constexpr milliseconds DRAIN_LIMIT{SPEAKER_DRAIN_MS};
constexpr milliseconds QUIT_LIMIT{SPEAKER_QUIT_MS};
// A change older than this when its output opens is not played late: it is stale.
constexpr uint64_t STALE_US = 1000000;

constexpr const char* NONE_AT_START =
    "dropline: no audio device found; sound is off until one can be opened";
constexpr const char* NONE_LATER =
    "dropline: the audio device cannot be opened; sound is off until it can";
constexpr const char* BACK = "dropline: the audio device is open again; sound is on";

// On the worker's thread, which takes the changes of an output it feeds.
void hold_back_by_opening(SpeakerWorker& w) {
  const uint64_t first = tone_queue_next_time(w.queue), now = w.driver.now();
  std::lock_guard<std::mutex> hold(w.gate);
  if (first < now && now - first < STALE_US) w.timeline.latency += now - first;
}

bool open_output(SpeakerWorker& w) {
  {
    std::lock_guard<std::mutex> hold(w.gate);
    w.timeline = make_timeline(SPEAKER_RATE, 1000000, w.driver.latency_ms);
    w.wave = SquareWave{};
    w.hushed = false;
  }
  w.silent_samples.store(0);
  if (!w.driver.open()) return false;
  if (w.driver.behind_by_opening) hold_back_by_opening(w);
  w.open.store(true);
  return true;
}

void close_output(SpeakerWorker& w) {
  w.open.store(false);
  // Against speaker_change: either it sees the output closed, or the worker sees its tone.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  w.driver.close();
}

// Opens the output; a failure begins a run of them (told with `failure`) or goes on with one,
// and an open ends it (told).
void try_open(SpeakerWorker& w, const char* failure) {
  if (open_output(w)) {
    if (w.failing) w.driver.tell(BACK);
    w.failing = false;
    return;
  }
  if (!w.failing) w.driver.tell(failure);
  w.failing = true;
  w.failed_at = w.driver.now();
}

// Opens the output for the tones waiting, unless it failed less than a second ago; tones that
// find no output are dropped.
void open_for_tones(SpeakerWorker& w) {
  const bool too_soon = w.failing && w.driver.now() - w.failed_at < RETRY_AFTER_US;
  if (!too_soon) try_open(w, NONE_LATER);
  if (!w.open.load()) tone_queue_clear(w.queue);
}

// True, and from now on the output plays nothing, when it has been silent for a second with no
// change waiting: then it may be closed without cutting a sound.
bool hush_if_silent(SpeakerWorker& w) {
  const int64_t enough = int64_t{SPEAKER_RATE} * CLOSE_AFTER_SILENT_MS / 1000;
  if (w.silent_samples.load(std::memory_order_relaxed) < enough) return false;
  std::lock_guard<std::mutex> hold(w.gate);
  if (w.wave.hz != 0 || !tone_queue_empty(w.queue)) return false;
  w.hushed = true;
  return true;
}

// Waits for the next thing to do: an order, a tone while the output is closed, or (open) the
// next look at its silence, which an output the worker feeds waits for in its write. False once
// the program quits.
bool next_round(SpeakerWorker& w) {
  std::unique_lock<std::mutex> hold(w.lock);
  if (!w.open.load()) {
    w.wake.wait(hold, [&] { return w.quitting || !tone_queue_empty(w.queue); });
  } else if (w.driver.write == nullptr) {
    w.wake.wait_for(hold, milliseconds(ROUND_MS), [&] { return w.quitting; });
  }
  return !w.quitting;
}

void run(SpeakerWorker& w) {
  speaker_begin(w);
  while (next_round(w)) speaker_round(w);
  speaker_end(w);
  std::lock_guard<std::mutex> hold(w.lock);
  w.finished = true;
  w.wake.notify_all();
}

}  // namespace

void tell_on_stderr(const char* line) {
  std::fprintf(stderr, "%s\n", line);
}

void speaker_begin(SpeakerWorker& w) {
  w.taking.store(true);
  try_open(w, NONE_AT_START);
  if (w.open.load() && w.driver.closed_after_start_try) close_output(w);
}

void speaker_round(SpeakerWorker& w) {
  if (w.open.load()) {
    if (w.driver.write != nullptr) w.driver.write(ROUND_MS);
    if (w.driver.lost() || hush_if_silent(w)) close_output(w);
  }
  if (!w.open.load() && !tone_queue_empty(w.queue)) open_for_tones(w);
}

void speaker_end(SpeakerWorker& w) {
  const auto give_up = std::chrono::steady_clock::now() + DRAIN_LIMIT;
  while (w.open.load() && !tone_queue_empty(w.queue) &&
         std::chrono::steady_clock::now() < give_up) {
    if (w.driver.write != nullptr) {
      w.driver.write(1);
    } else {
      std::this_thread::sleep_for(milliseconds(1));
    }
  }
  if (w.open.load()) close_output(w);
}

void speaker_start(SpeakerWorker& w) {
  if (w.thread.joinable() || w.abandoned) return;
  {
    std::lock_guard<std::mutex> hold(w.lock);
    w.quitting = false;
    w.finished = false;
  }
  w.thread = std::thread(run, std::ref(w));
}

void speaker_change(SpeakerWorker& w, uint64_t at, int hz) {
  if (!w.taking.load()) return;
  // The game stops the tone after every fall, sound on or off; with no output open and nothing
  // waiting the speaker is silent already, and the stop need not open one.
  if (hz <= 0 && !w.open.load() && tone_queue_empty(w.queue)) return;
  tone_queue_push(w.queue, ToneChange{at, hz > 0 ? hz : 0});
  std::atomic_thread_fence(std::memory_order_seq_cst);
  if (!w.open.load()) {
    std::lock_guard<std::mutex> hold(w.lock);
    w.wake.notify_all();
  }
}

void speaker_quit(SpeakerWorker& w) {
  w.taking.store(false);
  if (!w.thread.joinable()) return;
  std::unique_lock<std::mutex> hold(w.lock);
  w.quitting = true;
  w.wake.notify_all();
  const bool done = w.wake.wait_for(hold, QUIT_LIMIT, [&] { return w.finished; });
  hold.unlock();
  if (done) {
    w.thread.join();
  } else {
    w.thread.detach();
    w.abandoned = true;
  }
}

void speaker_render(SpeakerWorker& w, int16_t* out, int n) {
  std::lock_guard<std::mutex> hold(w.gate);
  if (w.hushed) {
    std::fill(out, out + n, int16_t{0});
    return;
  }
  render_tones(w.timeline, w.wave, w.queue, out, n, w.driver.now());
  if (std::all_of(out, out + n, [](int16_t v) { return v == 0; })) {
    w.silent_samples.fetch_add(n, std::memory_order_relaxed);
  } else {
    w.silent_samples.store(0, std::memory_order_relaxed);
  }
}

}  // namespace platform
