#include "platform/sdl/time/held.h"

#include <time.h>

#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

struct Working {
  bool measuring = false;
  int sleeping = 0;      // sleeps begun and not ended
  double since_ms = -1;  // the clock when the program last woke (-1: not measuring yet)
  double cpu_since_ms = 0;
  double held_ms = 0;  // over the stretches of work before that
};

Working& working() {
  static Working w;
  return w;
}

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void start_stretch(Working& w) {
  w.since_ms = counts_to_ms(clock_now());
  w.cpu_since_ms = thread_cpu_ms();
}

// The current stretch of work so far.
double stretch_held(const Working& w) {
  if (w.since_ms < 0) return 0;
  const double held = counts_to_ms(clock_now()) - w.since_ms - (thread_cpu_ms() - w.cpu_since_ms);
  return held > 0 ? held : 0;
}

}  // namespace

void held_start() {
  Working& w = working();
  if (w.measuring) return;
  w.measuring = true;
  if (w.sleeping == 0) start_stretch(w);
}

void sleep_begins() {
  Working& w = working();
  if (w.sleeping++ == 0 && w.measuring) w.held_ms += stretch_held(w);
}

void sleep_ends() {
  Working& w = working();
  if (w.sleeping > 0 && --w.sleeping == 0 && w.measuring) start_stretch(w);
}

double held_while_working_ms() {
  const Working& w = working();
  return w.held_ms + (w.sleeping == 0 ? stretch_held(w) : 0);
}

}  // namespace platform::sdl
