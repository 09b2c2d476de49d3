/*
 * Turns the events of a run into text, one record a line: a short tag, then its fields set apart
 * by spaces. The record methods build their lines from the private helpers and finish with
 * end_line, which makes room for the next line. They return nothing, because a failed write is
 * remembered in failed_ and reported by flush, close and failed.
 */
#include "platform/common/run_writer.h"

#include <algorithm>
#include <cstring>

#include "core/number_text.h"

namespace platform::run {
namespace {

// A line's longest form: the argument line at most MAX_LINE, every other far less.
constexpr size_t ROOM_FOR_A_LINE = MAX_LINE + 2;

}  // namespace

void RunWriter::text(std::string_view s) {
  // What does not fit is dropped without an error, so each line relies on end_line having left
  // enough room.
  const size_t n = std::min(s.size(), sizeof buffer_ - used_);
  std::memcpy(buffer_ + used_, s.data(), n);
  used_ += n;
}

void RunWriter::text(const char* s) {
  text(std::string_view(s));
}

void RunWriter::number(uint64_t value) {
  text(" ");
  text(unsigned_text(value));
}

void RunWriter::hex_digest(uint64_t value) {
  text(" ");
  text(hex_text(value, 16, HexLetters::LOWER));
}

void RunWriter::end_line() {
  text("\n");
  if (used_ + ROOM_FOR_A_LINE > sizeof buffer_) flush();
}

// The text escaped and cut to at most `room` characters between two escapes, never inside one,
// which the reader would refuse.
void RunWriter::escaped(const char* raw, size_t room) {
  for (; *raw != '\0'; ++raw) {
    char one[MAX_ESCAPE];
    const size_t n = escape_byte(*raw, one);
    // Stopping here also keeps the unsigned room from wrapping below zero.
    if (n > room) break;
    text({one, n});
    room -= n;
  }
}

void RunWriter::header(std::string_view version, std::string_view search, int64_t calendar,
                       const char* argument, const char* credit) {
  text("dropline-run");
  number(FORMAT_VERSION);
  end_line();
  text("version ");
  text(version);
  end_line();
  text("search ");
  text(search);
  end_line();
  text("calendar");
  // A negative time is written as 0; cast directly, -1 would become 18446744073709551615.
  number(static_cast<uint64_t>(calendar < 0 ? 0 : calendar));
  end_line();
  if (argument != nullptr) {
    text("argument ");
    // The 9 is the length of "argument ", so tag and text together stay within MAX_LINE before the
    // newline.
    escaped(argument, MAX_LINE - 9);
    end_line();
  }
  text("credit ");
  escaped(credit, MAX_LINE - 7);
  end_line();
  flush();
}

void RunWriter::pointer(const PointerRun& p) {
  text("p");
  number(static_cast<uint64_t>(p.x));
  number(static_cast<uint64_t>(p.y));
  number(p.buttons);
  number(p.reads);
  end_line();
}

void RunWriter::key(uint64_t read, int code) {
  text("k");
  number(read);
  number(static_cast<uint64_t>(code));
  end_line();
}

void RunWriter::quit(uint64_t read) {
  text("q");
  number(read);
  end_line();
  flush();
}

void RunWriter::calendar(uint64_t read, int64_t seconds) {
  text("c");
  number(read);
  number(static_cast<uint64_t>(seconds < 0 ? 0 : seconds));
  end_line();
}

void RunWriter::frame(uint64_t read, uint64_t digest) {
  text("f");
  number(read);
  hex_digest(digest);
  end_line();
}

void RunWriter::tone(uint64_t read, uint64_t ms, int hz) {
  text("t");
  number(read);
  number(ms);
  number(static_cast<uint64_t>(hz < 0 ? 0 : hz));
  end_line();
}

void RunWriter::end(const RunEnd& e) {
  text("end");
  number(static_cast<uint64_t>(e.status));
  for (const unsigned s : e.score) number(s);
  hex_digest(e.frame);
  hex_digest(e.tones);
  end_line();
  flush();
}

bool RunWriter::flush() {
  if (used_ == 0 || file_ == nullptr) return !failed_;
  // Counted before writing, so a chunk that would cross the limit is dropped whole.
  written_ += used_;
  if (failed_ || written_ > MAX_FILE_BYTES) {
    failed_ = true;
  } else if (std::fwrite(buffer_, 1, used_, file_) != used_ || std::fflush(file_) != 0) {
    failed_ = true;
  }
  // Emptied after a failure too, so later lines still have room; failed_ is never reset, so they
  // are discarded.
  used_ = 0;
  return !failed_;
}

bool RunWriter::close() {
  flush();
  if (file_ != nullptr && std::fclose(file_) != 0) failed_ = true;
  // With the pointer cleared, a second close only returns the same result.
  file_ = nullptr;
  return !failed_;
}

}  // namespace platform::run
