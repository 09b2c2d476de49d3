#include "platform/sdl/audio/tone_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

// The lines are kept in memory and written at the end: writing a file as the program goes
// could hold it up, and lengthen the very tones it records.
std::FILE* log_file = nullptr;
std::string* lines = nullptr;
double epoch_ms = 0.0;  // the system clock less ours, in ms

}  // namespace

void tone_log_open() {
  const char* path = std::getenv("DROPLINE_TONE_LOG");
  if (path == nullptr || *path == '\0' || log_file != nullptr) return;
  log_file = std::fopen(path, "w");
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  epoch_ms = std::chrono::duration<double, std::milli>(since_epoch).count() -
             static_cast<double>(clock_us()) / 1000.0;
  if (log_file == nullptr) return;
  lines = new std::string;
}

void tone_log_write(uint64_t stamp, int hz) {
  if (log_file == nullptr) return;
  char line[160];
  std::snprintf(line, sizeof line, "%.3f %d\n", epoch_ms + static_cast<double>(stamp) / 1000.0, hz);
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
