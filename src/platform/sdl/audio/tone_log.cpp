#include "platform/sdl/audio/tone_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sched.h>

#include "platform/sdl/time/clock.h"
#include "platform/sdl/time/held.h"

namespace platform::sdl {
namespace {

// The lines are kept in memory and written at the end: writing a file as the program goes
// could hold it up, and lengthen the very tones it records.
std::FILE* log_file = nullptr;
std::string* lines = nullptr;
double epoch_ms = 0.0;  // the system clock less ours, in ms

// Linux keeps, per thread, the time it has waited on a run queue (the second number of
// /proc/thread-self/schedstat, in ns).
double waited_ms() {
  std::FILE* f = std::fopen("/proc/thread-self/schedstat", "r");
  if (f == nullptr) return -1.0;
  unsigned long long on_cpu = 0, waited = 0;
  const bool read = std::fscanf(f, "%llu %llu", &on_cpu, &waited) == 2;
  std::fclose(f);
  return read ? static_cast<double>(waited) / 1e6 : -1.0;
}

}  // namespace

void tone_log_open() {
  const char* path = std::getenv("DROPLINE_TONE_LOG");
  if (path == nullptr || *path == '\0' || log_file != nullptr) return;
  log_file = std::fopen(path, "w");
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  epoch_ms =
      std::chrono::duration<double, std::milli>(since_epoch).count() - counts_to_ms(clock_now());
  if (log_file == nullptr) return;
  lines = new std::string;
  held_start();
}

double tone_log_waited() {
  return log_file == nullptr ? -1.0 : waited_ms();
}

void tone_log_write(uint64_t stamp, int hz, double waited_before) {
  if (log_file == nullptr) return;
  const double waited_after = waited_ms();
  char line[160];
  std::snprintf(line, sizeof line, "%.3f %d %.3f %.3f %.3f %d %.3f\n",
                epoch_ms + counts_to_ms(stamp), hz, waited_before, waited_after,
                counts_to_ms(take_schedule_slip()), sched_getcpu(), held_while_working_ms());
  *lines += line;
}

void tone_log_close() {
  if (log_file == nullptr) return;
  std::fputs(lines->c_str(), log_file);
  std::fclose(log_file);
  log_file = nullptr;
  delete lines;
  lines = nullptr;
}

}  // namespace platform::sdl
