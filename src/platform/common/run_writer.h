// Writes a run file as the run goes: lines gather in a fixed buffer (nothing is allocated per
// read) and go to the file at every wait, when the buffer fills and at the end, so that a run
// killed mid-game leaves its file readable up to about that point. A file would be refused as
// a replay past MAX_FILE_BYTES, so nothing is written past that (it counts as a failed write).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/common/run_file.h"

namespace platform::run {

class RunWriter {
 public:
  // Takes the file (opened for writing); closes it at close().
  explicit RunWriter(std::FILE* file) : file_(file) {}
  RunWriter(const RunWriter&) = delete;
  RunWriter& operator=(const RunWriter&) = delete;

  void header(std::string_view version, std::string_view search, int64_t calendar,
              const char* argument, const char* credit);
  void pointer(const PointerRun& p);
  void key(uint64_t read, int code);
  void quit(uint64_t read);
  void calendar(uint64_t read, int64_t seconds);
  void frame(uint64_t read, uint64_t digest);
  void tone(uint64_t read, uint64_t ms, int hz);
  void end(const RunEnd& e);
  // What is buffered goes to the file; false once a write has failed.
  bool flush();
  bool close();
  bool failed() const { return failed_; }

 private:
  void text(std::string_view s);
  void text(const char* s);
  // A space, then the number in decimal or the digest in 16 hexadecimal digits.
  void number(uint64_t value);
  void hex_digest(uint64_t value);
  // The newline; the buffer goes to the file if another line might not fit.
  void end_line();
  void escaped(const char* raw, size_t room);

  std::FILE* file_;
  char buffer_[8192];
  size_t used_ = 0;
  uint64_t written_ = 0;
  bool failed_ = false;
};

}  // namespace platform::run
