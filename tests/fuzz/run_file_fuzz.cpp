// The run file's reader fed any bytes at all (a libFuzzer target). Whatever it is given, it
// must return: a run, or one line that says what is wrong. A run it takes, written again by the
// recorder's writer, must read back the same; and an argument's escapes must come back byte for
// byte. A broken promise aborts, which the fuzzer reports as a crash with the input that did it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/common/run_file.h"
#include "platform/common/run_writer.h"

namespace {

namespace run = platform::run;

void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "run_file_fuzz: broken: %s\n", promise);
  std::abort();
}

// What a C string holds of `s`: the writer takes the argument as the command line gives it.
std::string up_to_nul(const std::string& s) {
  return s.substr(0, s.find('\0'));
}

// The run as the recorder writes it: the header, then each kind of line in its order (the
// reader keeps each kind's order; it does not ask for one across kinds).
std::string written(const run::RunFile& r) {
  char* data = nullptr;
  size_t size = 0;
  std::FILE* f = open_memstream(&data, &size);
  require(f != nullptr, "a memory stream opens");
  run::RunWriter w(f);
  const std::string argument = up_to_nul(r.argument), credit = up_to_nul(r.credit);
  w.header(r.version, r.search, r.calendar, r.has_argument ? argument.c_str() : nullptr,
           credit.c_str());
  for (const run::PointerRun& p : r.pointer) w.pointer(p);
  for (const run::StampedValue& k : r.keys) w.key(k.read, static_cast<int>(k.value));
  if (r.quit_at != 0) w.quit(r.quit_at);
  for (const run::StampedValue& c : r.calendar_reads) w.calendar(c.read, c.value);
  for (const run::FrameMark& m : r.frames) w.frame(m.read, m.digest);
  for (const run::ToneMark& t : r.tones) w.tone(t.read, t.ms, t.hz);
  if (r.ended) w.end(r.end);
  require(w.close(), "the writer writes to memory");
  std::string text(data, size);
  std::free(data);
  return text;
}

bool same_end(const run::RunEnd& a, const run::RunEnd& b) {
  return a.status == b.status && a.score[0] == b.score[0] && a.score[1] == b.score[1] &&
         a.score[2] == b.score[2] && a.frame == b.frame && a.tones == b.tones;
}

bool same_pointer(const run::RunFile& a, const run::RunFile& b) {
  if (a.pointer.size() != b.pointer.size()) return false;
  for (size_t i = 0; i < a.pointer.size(); ++i) {
    const run::PointerRun &p = a.pointer[i], &q = b.pointer[i];
    if (p.x != q.x || p.y != q.y || p.buttons != q.buttons || p.reads != q.reads) return false;
  }
  return true;
}

bool same_stamps(const std::vector<run::StampedValue>& a, const std::vector<run::StampedValue>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].read != b[i].read || a[i].value != b[i].value) return false;
  }
  return true;
}

void check_rewritten(const run::RunFile& r) {
  run::RunFile again;
  const std::string error = run::parse_run(written(r), again);
  require(error.empty(), "a run the reader took, written again, is read again");
  require(again.version == r.version && again.search == r.search, "the identity comes back");
  require(again.calendar == r.calendar, "the calendar comes back");
  require(again.has_argument == r.has_argument, "the argument line comes back");
  require(again.argument == up_to_nul(r.argument), "the argument comes back");
  require(again.credit == up_to_nul(r.credit), "the credit comes back");
  require(same_pointer(again, r), "the pointer lines come back");
  require(same_stamps(again.keys, r.keys), "the keys come back");
  require(again.quit_at == r.quit_at, "the quit request comes back");
  require(same_stamps(again.calendar_reads, r.calendar_reads), "the calendar reads come back");
  require(again.frames == r.frames, "the frame marks come back");
  require(again.tones == r.tones, "the tone marks come back");
  require(again.ended == r.ended && (!r.ended || same_end(again.end, r.end)), "the end comes back");
}

void check_escapes(std::string_view bytes) {
  const std::string escaped = run::escape_argument(bytes);
  for (const char ch : escaped) require(ch >= 0x20 && ch <= 0x7e, "escapes are printable");
  std::string back;
  require(run::unescape_argument(escaped, back) && back == bytes, "escapes come back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  run::RunFile r;
  const std::string error = run::parse_run(text, r);
  if (error.empty()) {
    check_rewritten(r);
  } else {
    require(error.find('\n') == std::string::npos, "a refusal is one line");
  }
  check_escapes(text.substr(0, 256));
  return 0;
}
