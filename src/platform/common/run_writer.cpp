#include "platform/common/run_writer.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstring>

namespace platform::run {
namespace {

// A line's longest form: the argument line at most MAX_LINE, every other far less.
constexpr size_t ROOM_FOR_A_LINE = MAX_LINE + 2;

}  // namespace

void RunWriter::text(const char* s, size_t size) {
  const size_t n = std::min(size, sizeof buffer_ - used_);
  std::memcpy(buffer_ + used_, s, n);
  used_ += n;
}

void RunWriter::line(const char* form, ...) {
  std::va_list args;
  va_start(args, form);
  const size_t room = sizeof buffer_ - used_;  // what the buffer takes, its closing NUL too
  const int n = std::vsnprintf(buffer_ + used_, room, form, args);
  va_end(args);
  used_ += std::min(n > 0 ? static_cast<size_t>(n) : 0, room > 0 ? room - 1 : 0);
  end_line();
}

void RunWriter::end_line() {
  if (used_ + ROOM_FOR_A_LINE > sizeof buffer_) flush();
}

// The text escaped and cut to at most `room` characters between two escapes, never inside one,
// which the reader would refuse.
void RunWriter::escaped(const char* raw, size_t room) {
  for (; *raw != '\0'; ++raw) {
    char one[MAX_ESCAPE];
    const size_t n = escape_byte(*raw, one);
    if (n > room) break;
    text(one, n);
    room -= n;
  }
}

void RunWriter::header(std::string_view version, std::string_view search, int64_t calendar,
                       const char* argument, const char* credit) {
  line("dropline-run %d\nversion %.*s\nsearch %.*s\ncalendar %" PRIu64 "\n", FORMAT_VERSION,
       static_cast<int>(version.size()), version.data(), static_cast<int>(search.size()),
       search.data(), static_cast<uint64_t>(calendar < 0 ? 0 : calendar));
  if (argument != nullptr) {
    text("argument ", 9);
    escaped(argument, MAX_LINE - 9);
    line("\n");
  }
  text("credit ", 7);
  escaped(credit, MAX_LINE - 7);
  line("\n");
  flush();
}

void RunWriter::pointer(const PointerRun& p) {
  line("p %" PRIu64 " %" PRIu64 " %u %" PRIu64 "\n", static_cast<uint64_t>(p.x),
       static_cast<uint64_t>(p.y), p.buttons, p.reads);
}

void RunWriter::key(uint64_t read, int code) {
  line("k %" PRIu64 " %" PRIu64 "\n", read, static_cast<uint64_t>(code));
}

void RunWriter::quit(uint64_t read) {
  line("q %" PRIu64 "\n", read);
  flush();
}

void RunWriter::calendar(uint64_t read, int64_t seconds) {
  line("c %" PRIu64 " %" PRIu64 "\n", read, static_cast<uint64_t>(seconds < 0 ? 0 : seconds));
}

void RunWriter::frame(uint64_t read, uint64_t digest) {
  line("f %" PRIu64 " %016" PRIx64 "\n", read, digest);
}

void RunWriter::tone(uint64_t read, uint64_t ms, int hz) {
  line("t %" PRIu64 " %" PRIu64 " %d\n", read, ms, hz < 0 ? 0 : hz);
}

void RunWriter::end(const RunEnd& e) {
  line("end %" PRIu64 " %u %u %u %016" PRIx64 " %016" PRIx64 "\n", static_cast<uint64_t>(e.status),
       e.score[0], e.score[1], e.score[2], e.frame, e.tones);
  flush();
}

bool RunWriter::flush() {
  if (used_ == 0 || file_ == nullptr) return !failed_;
  written_ += used_;
  if (failed_ || written_ > MAX_FILE_BYTES) {
    failed_ = true;
  } else if (std::fwrite(buffer_, 1, used_, file_) != used_ || std::fflush(file_) != 0) {
    failed_ = true;
  }
  used_ = 0;
  return !failed_;
}

bool RunWriter::close() {
  flush();
  if (file_ != nullptr && std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}

}  // namespace platform::run
