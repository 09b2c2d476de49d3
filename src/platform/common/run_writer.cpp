#include "platform/common/run_writer.h"

#include <charconv>
#include <cstring>
#include <string>

namespace platform::run {
namespace {

// A line's longest form: the argument line at most MAX_LINE, every other far less.
constexpr size_t ROOM_FOR_A_LINE = MAX_LINE + 2;

// The text escaped and cut to at most `room` characters between two escapes, never inside one,
// which the reader would refuse.
std::string escaped_within(const char* raw, size_t room) {
  std::string out;
  for (; *raw != '\0'; ++raw) {
    const std::string one = escape_argument(std::string_view(raw, 1));
    if (out.size() + one.size() > room) break;
    out += one;
  }
  return out;
}

}  // namespace

void RunWriter::text(std::string_view s) {
  const size_t n = std::min(s.size(), sizeof buffer_ - used_);
  std::memcpy(buffer_ + used_, s.data(), n);
  used_ += n;
}

void RunWriter::number(uint64_t v) {
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof digits, v);
  text(std::string_view(digits, static_cast<size_t>(r.ptr - digits)));
}

void RunWriter::hex(uint64_t digest) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  char out[16];
  for (int i = 15; i >= 0; --i, digest >>= 4) out[i] = DIGITS[digest & 15];
  text(std::string_view(out, sizeof out));
}

void RunWriter::line_end() {
  text("\n");
  if (used_ + ROOM_FOR_A_LINE > sizeof buffer_) flush();
}

void RunWriter::header(std::string_view version, std::string_view search, int64_t calendar,
                       const char* argument, const char* credit) {
  text("dropline-run ");
  number(FORMAT_VERSION);
  text("\nversion ");
  text(version);
  text("\nsearch ");
  text(search);
  text("\ncalendar ");
  number(static_cast<uint64_t>(calendar < 0 ? 0 : calendar));
  line_end();
  if (argument != nullptr) {
    text("argument ");
    text(escaped_within(argument, MAX_LINE - 9));
    line_end();
  }
  text("credit ");
  text(escaped_within(credit, MAX_LINE - 7));
  line_end();
  flush();
}

void RunWriter::pointer(const PointerRun& p) {
  text("p ");
  number(static_cast<uint64_t>(p.x));
  text(" ");
  number(static_cast<uint64_t>(p.y));
  text(" ");
  number(p.buttons);
  text(" ");
  number(p.reads);
  line_end();
}

void RunWriter::key(uint64_t read, int code) {
  text("k ");
  number(read);
  text(" ");
  number(static_cast<uint64_t>(code));
  line_end();
}

void RunWriter::quit(uint64_t read) {
  text("q ");
  number(read);
  line_end();
  flush();
}

void RunWriter::calendar(uint64_t read, int64_t seconds) {
  text("c ");
  number(read);
  text(" ");
  number(static_cast<uint64_t>(seconds < 0 ? 0 : seconds));
  line_end();
}

void RunWriter::frame(uint64_t read, uint64_t digest) {
  text("f ");
  number(read);
  text(" ");
  hex(digest);
  line_end();
}

void RunWriter::tone(uint64_t read, uint64_t ms, int hz) {
  text("t ");
  number(read);
  text(" ");
  number(ms);
  text(" ");
  number(static_cast<uint64_t>(hz < 0 ? 0 : hz));
  line_end();
}

void RunWriter::end(const RunEnd& e) {
  text("end ");
  number(static_cast<uint64_t>(e.status));
  for (const unsigned s : e.score) {
    text(" ");
    number(s);
  }
  text(" ");
  hex(e.frame);
  text(" ");
  hex(e.tones);
  line_end();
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
