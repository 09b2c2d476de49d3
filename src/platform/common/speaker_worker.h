// The speaker: a worker thread that opens and closes a backend's sound output, so that a sound
// system that is slow or does not answer never holds up the program, and the one stream of
// samples both outputs play (the square wave of the current tone, on the tone timeline, a fixed
// latency behind the program). The backend gives only its output (SpeakerDriver); the policy
// is this:
//
// - The output is tried at start, so that a machine without sound is told at once; it is
//   closed after a second of silence (an open output costs time on every buffer even when
//   silent), or at once where its driver says so, and opened again at the next tone.
// - An output that cannot be opened (no sound server, or one that went away) is tried again at
//   a later tone, at most once a second, so that sound comes back by itself; the tones made
//   meanwhile are dropped, as a speaker without power drops them. The first failure of a run of
//   them is told on standard error, and so is the recovery that ends it.
// - An output that stops for good while open (its server went away) is closed, and opened
//   again at the next tone.
// - What is stale is dropped: an output opened long after its tones were made does not play
//   them late (common/tone_timeline reaches back 100 ms at the first buffer; an output that plays
//   behind by its opening, under a second), and one that comes back more than a second behind
//   the clock (the program was stopped) follows the program's time again.
// - At quit the changes made may reach the output for 150 ms; the program waits for the worker
//   200 ms at most, and leaves it behind if it has not finished by then (hung in the system).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/common/square_wave.h"
#include "platform/common/tone_queue.h"
#include "platform/common/tone_timeline.h"

namespace platform {

// Every output plays mono 16-bit samples at this rate.
constexpr int SPEAKER_RATE = 48000;
// At quit, how long the changes made may take to reach the output, and how long the program
// waits for the worker.
constexpr int SPEAKER_DRAIN_MS = 150;
constexpr int SPEAKER_QUIT_MS = 200;

void tell_on_stderr(const char* line);

// A backend's sound output. open, write, lost and close are called on the worker's thread
// only, which may block in them for as long as the system takes.
struct SpeakerDriver {
  // The clock of the program's tone stamps, in microseconds; any thread.
  uint64_t (*now)() = nullptr;
  // Opens the output and starts it playing what speaker_render gives; false when there is none.
  bool (*open)() = nullptr;
  // For an output the worker feeds: refills every buffer it has played (speaker_render), having
  // waited at most wait_ms for it to play one. Null for an output that asks for its samples on
  // a thread of its own; the worker then only waits.
  void (*write)(int wait_ms) = nullptr;
  // True when the open output has stopped for good (its sound server went away).
  bool (*lost)() = nullptr;
  void (*close)() = nullptr;
  // How far the output plays behind the program: room for its buffers and the system's.
  uint64_t latency_ms = 30;
  // For an output the worker feeds: it plays further behind by the time its opening took after
  // the first change waiting (unless that change is stale), so that the tone that opened it is
  // heard whole and the stream keeps that pace, where one without it reaches back to the tone
  // at its first buffer and catches up in the silences that follow.
  bool behind_by_opening = false;
  // The output tried at start is closed again at once, and the first tone opens it anew, where
  // one kept open from the start would play that tone worse.
  bool closed_after_start_try = false;
  // Where the worker's lines go, one at a time.
  void (*tell)(const char* line) = tell_on_stderr;
};

struct SpeakerWorker {
  explicit SpeakerWorker(const SpeakerDriver& d) : driver(d) {}

  const SpeakerDriver driver;
  ToneQueue queue;  // from the program to the output

  // The program's orders and the worker's answer, under `lock`; `wake` is signalled on every
  // change of them and on a tone queued while no output is open.
  std::mutex lock;
  std::condition_variable wake;
  bool quitting = false;
  bool finished = false;  // the worker has let go of the output
  std::thread thread;     // the program's
  bool abandoned = false;

  std::atomic<bool> taking{false};  // tones are queued: from the worker's start to the quit
  std::atomic<bool> open{false};    // an output is open and playing
  bool failing = false;             // the worker's: the last open failed, at failed_at
  uint64_t failed_at = 0;

  // The output's, under `gate`, which is held while a buffer is made: the worker takes it to
  // make sure nothing more is played before it closes the output.
  std::mutex gate;
  bool hushed = false;  // the output plays silence and takes no change
  ToneTimeline timeline;
  SquareWave wave;
  std::atomic<int64_t> silent_samples{0};  // in a row, with no change waiting
};

// On the program's thread: starts the worker (once; never again after it was left behind),
// changes the tone (0: silent) at the given time of the driver's clock, and quits.
void speaker_start(SpeakerWorker& w);
void speaker_change(SpeakerWorker& w, uint64_t at, int hz);
void speaker_quit(SpeakerWorker& w);

// On the output's thread (the worker's, for an output it feeds): the next n samples.
void speaker_render(SpeakerWorker& w, int16_t* out, int n);

// The worker's thread runs these (a test may run them on its own, on a clock of its own): the
// try at start; one round of its work, once it has waited for
// something to do (an order, a tone while the output is closed, or a tenth of a second while it is
// open); and the end.
void speaker_begin(SpeakerWorker& w);
void speaker_round(SpeakerWorker& w);
void speaker_end(SpeakerWorker& w);

// A backend whose speaker is this worker defines its output (in its audio/) and takes from
// common/speaker_services.cpp the worker over it and the tone verbs.
extern const SpeakerDriver speaker_driver;
// The worker over speaker_driver. Never destroyed: the worker (and an output's own thread) may
// outlive main when it is left behind, and the process may end through exit() while it runs.
SpeakerWorker& backend_speaker();

}  // namespace platform
