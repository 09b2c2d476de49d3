#include "platform/sdl/runtime/startup_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

#include "platform/common/display_settings.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

struct StartupTrace {
  bool on = false;
  int64_t exec = 0;      // exec on the clock: before the program was loaded
  int64_t step_end = 0;  // microseconds after exec
  std::mutex lines;      // a side step may be written from another thread
};

int64_t cpu_time_us() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
  return int64_t{t.tv_sec} * 1000000 + t.tv_nsec / 1000;
}

// Read at the first step, at the top of main: until then the process has only run.
StartupTrace& trace() {
  static StartupTrace t;
  static const bool read = [] {
    const char* value = std::getenv("DROPLINE_TRACE_STARTUP");
    t.on = value != nullptr && parse_switch(value).value_or(false);
    if (t.on) t.exec = static_cast<int64_t>(clock_us()) - cpu_time_us();
    return true;
  }();
  static_cast<void>(read);
  return t;
}

int64_t after_exec(const StartupTrace& t, uint64_t at) {
  return static_cast<int64_t>(at) - t.exec;
}

void write_step(const char* name, int64_t begun, int64_t ended) {
  std::fprintf(stderr, "dropline: start-up step %-36s %6.1f ms, done at %6.1f ms after exec\n",
               name, static_cast<double>(ended - begun) / 1000.0,
               static_cast<double>(ended) / 1000.0);
}

}  // namespace

bool startup_traced() {
  return trace().on;
}

void startup_step_at(const char* name, uint64_t at) {
  StartupTrace& t = trace();
  if (!t.on) return;
  std::lock_guard<std::mutex> hold(t.lines);
  const int64_t ended = after_exec(t, at);
  write_step(name, t.step_end, ended);
  t.step_end = ended;
}

void startup_step(const char* name) {
  if (startup_traced()) startup_step_at(name, clock_us());
}

void startup_side_step(const char* name, uint64_t begun, uint64_t ended) {
  StartupTrace& t = trace();
  if (!t.on) return;
  std::lock_guard<std::mutex> hold(t.lines);
  write_step(name, after_exec(t, begun), after_exec(t, ended));
}

}  // namespace platform::sdl
