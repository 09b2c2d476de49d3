#include "platform/common/run_file.h"

#include <charconv>

#include "platform/platform.h"

namespace platform::run {
namespace {

constexpr char HEX[] = "0123456789abcdef";

// The words of one line, split at single spaces.
struct Words {
  std::string_view rest;
  bool next(std::string_view& word) {
    if (rest.empty()) return false;
    const size_t space = rest.find(' ');
    word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    return !word.empty();
  }
};

// One line being read: its number, its words, and the first thing found wrong with it.
class LineReader {
 public:
  LineReader(size_t number, std::string_view text) : number_(number), words_{text} {}

  bool number(const char* what, uint64_t lo, uint64_t hi, uint64_t& out) {
    std::string_view word;
    if (!words_.next(word)) return fail(std::string("it ends before ") + what);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    if (ec != std::errc{} || end != word.data() + word.size()) {
      return fail(std::string(what) + " '" + std::string(word) + "' is not a number");
    }
    if (out < lo || out > hi) {
      return fail(std::string(what) + " " + std::string(word) + " is out of range (" +
                  std::to_string(lo) + " to " + std::to_string(hi) + ")");
    }
    return true;
  }
  bool integer(const char* what, uint64_t lo, uint64_t hi, int& out) {
    uint64_t v = 0;
    if (!number(what, lo, hi, v)) return false;
    out = static_cast<int>(v);
    return true;
  }
  bool digest(const char* what, uint64_t& out) {
    std::string_view word;
    if (!words_.next(word)) return fail(std::string("it ends before ") + what);
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, 16);
    if (word.size() != 16 || ec != std::errc{} || end != word.data() + word.size()) {
      return fail(std::string(what) + " '" + std::string(word) + "' is not 16 hex digits");
    }
    return true;
  }
  bool word(const char* what, std::string& out) {
    std::string_view w;
    if (!words_.next(w)) return fail(std::string("it ends before ") + what);
    out = std::string(w);
    return true;
  }
  // Nothing may follow the last field.
  bool done() {
    if (words_.rest.empty()) return true;
    return fail("unexpected '" + std::string(words_.rest) + "' at its end");
  }
  bool fail(const std::string& why) {
    if (error_.empty()) error_ = "line " + std::to_string(number_) + ": " + why;
    return false;
  }
  std::string_view rest() const { return words_.rest; }
  const std::string& error() const { return error_; }

 private:
  size_t number_;
  Words words_;
  std::string error_;
};

// A stamp that goes back before the last one of its kind is a damaged file.
bool in_order(LineReader& line, uint64_t read, uint64_t last) {
  return read >= last || line.fail("its read " + std::to_string(read) + " comes before read " +
                                   std::to_string(last) + " of the line before");
}

bool read_pointer(LineReader& line, RunFile& run, uint64_t& total) {
  PointerRun p{};
  if (!line.integer("x", 0, SCREEN_W - 1, p.x) || !line.integer("y", 0, SCREEN_H - 1, p.y)) {
    return false;
  }
  uint64_t buttons = 0;
  if (!line.number("the buttons", 0, 7, buttons)) return false;
  p.buttons = static_cast<unsigned>(buttons);
  if (!line.number("the count", 1, MAX_RUN_READS, p.reads) || !line.done()) return false;
  total += p.reads;
  if (total > MAX_POINTER_READS) return line.fail("the pointer reads add up to too many");
  run.pointer.push_back(p);
  return true;
}

bool read_stamped(LineReader& line, std::vector<StampedValue>& into, const char* what,
                  uint64_t hi) {
  uint64_t read = 0, value = 0;
  if (!line.number("the read", 1, MAX_READS, read) || !line.number(what, 0, hi, value)) {
    return false;
  }
  if (!line.done() || !in_order(line, read, into.empty() ? 0 : into.back().read)) return false;
  into.push_back({read, static_cast<int64_t>(value)});
  return true;
}

bool read_frame(LineReader& line, RunFile& run) {
  FrameMark f{};
  if (!line.number("the read", 0, MAX_READS, f.read) || !line.digest("the digest", f.digest)) {
    return false;
  }
  if (!line.done() || !in_order(line, f.read, run.frames.empty() ? 0 : run.frames.back().read)) {
    return false;
  }
  run.frames.push_back(f);
  return true;
}

bool read_tone(LineReader& line, RunFile& run) {
  ToneMark t{};
  if (!line.number("the read", 0, MAX_READS, t.read) ||
      !line.number("the time", 0, MAX_READS, t.ms) || !line.integer("the tone", 0, 1000000, t.hz)) {
    return false;
  }
  if (!line.done() || !in_order(line, t.read, run.tones.empty() ? 0 : run.tones.back().read)) {
    return false;
  }
  run.tones.push_back(t);
  return true;
}

bool read_end(LineReader& line, RunFile& run) {
  RunEnd& e = run.end;
  uint64_t score[3] = {0, 0, 0};
  if (!line.integer("the status", 0, 255, e.status)) return false;
  for (uint64_t& s : score) {
    if (!line.number("a score", 0, 65535, s)) return false;
  }
  if (!line.digest("the frame digest", e.frame) || !line.digest("the tone digest", e.tones)) {
    return false;
  }
  for (int i = 0; i < 3; ++i) e.score[i] = static_cast<unsigned>(score[i]);
  run.ended = true;
  return line.done();
}

bool read_header(LineReader& line, std::string_view key, RunFile& run) {
  if (key == "version") return line.word("the version", run.version) && line.done();
  if (key == "search") return line.word("the search digest", run.search) && line.done();
  if (key == "calendar") {
    uint64_t s = 0;
    if (!line.number("the seconds", 0, 1ull << 40, s)) return false;
    run.calendar = static_cast<int64_t>(s);
    return line.done();
  }
  // "argument" and "credit" hold the rest of the line, spaces and all.
  if (key == "credit") {
    run.has_credit = true;
    return unescape_argument(line.rest(), run.credit) ||
           line.fail("the credit line has a malformed escape");
  }
  run.has_argument = true;
  return unescape_argument(line.rest(), run.argument) ||
         line.fail("the argument has a malformed escape");
}

bool read_line(LineReader& line, std::string_view key, RunFile& run, uint64_t& pointer_reads) {
  if (run.ended) return line.fail("nothing may follow the end line");
  if (key == "p") return read_pointer(line, run, pointer_reads);
  if (key == "k") return read_stamped(line, run.keys, "the key", 65535);
  if (key == "c") return read_stamped(line, run.calendar_reads, "the seconds", 1ull << 40);
  if (key == "f") return read_frame(line, run);
  if (key == "t") return read_tone(line, run);
  if (key == "q") {
    uint64_t read = 0;
    if (run.quit_at != 0) return line.fail("a second quit request");
    if (!line.number("the read", 1, MAX_READS, read) || !line.done()) return false;
    run.quit_at = read;
    return true;
  }
  if (key == "end") return read_end(line, run);
  if (key == "version" || key == "search" || key == "calendar" || key == "argument" ||
      key == "credit") {
    return read_header(line, key, run);
  }
  return line.fail("unknown line '" + std::string(key) + "'");
}

bool printable(std::string_view text) {
  for (const char ch : text) {
    if (ch < 0x20 || ch > 0x7e) return false;
  }
  return true;
}

constexpr std::string_view FORMAT_NAME = "dropline-run ";
constexpr const char* NOT_A_RUN_FILE =
    "not a Dropline run file (its first line is not 'dropline-run 1')";

// The first line: the format's name and a version this program reads.
std::string check_format_line(std::string_view first) {
  if (first.substr(0, FORMAT_NAME.size()) != FORMAT_NAME) return NOT_A_RUN_FILE;
  const std::string_view v = first.substr(FORMAT_NAME.size());
  if (v == std::to_string(FORMAT_VERSION)) return {};
  return "a run file of format " + std::string(v) +
         ", which this program does not read (it reads " + std::to_string(FORMAT_VERSION) + ")";
}

}  // namespace

std::string parse_run(std::string_view text, RunFile& out) {
  out = RunFile{};
  if (text.size() > MAX_FILE_BYTES) return "the file is longer than 64 MiB";
  if (text.empty()) return "the file is empty";
  // A file of another kind says so before anything else (a binary one seldom ends in a newline).
  if (text.substr(0, FORMAT_NAME.size()) != FORMAT_NAME) return NOT_A_RUN_FILE;
  if (text.back() != '\n') return "the file ends in the middle of a line (it was cut short)";
  uint64_t pointer_reads = 0;
  size_t number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t eol = text.find('\n', at);
    const std::string_view body = text.substr(at, eol - at);
    at = eol + 1;
    ++number;
    LineReader line(number, body);
    if (body.size() > MAX_LINE) return (line.fail("longer than 1024 characters"), line.error());
    if (!printable(body))
      return (line.fail("a character that is not printable ASCII"), line.error());
    if (number == 1) {
      if (std::string err = check_format_line(body); !err.empty()) return err;
      continue;
    }
    if (body.empty() || body.front() == '#') continue;
    Words words{body};
    std::string_view key;
    words.next(key);
    LineReader fields(number, words.rest);
    if (!read_line(fields, key, out, pointer_reads)) return fields.error();
  }
  if (out.version.empty() || out.search.empty()) return "the file has no version or search line";
  return {};
}

std::string escape_argument(std::string_view raw) {
  std::string out;
  for (const char ch : raw) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte <= 0x7e) {
      out += ch;
    } else {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 15];
    }
  }
  return out;
}

bool unescape_argument(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      out += '\\';
      ++i;
    } else {
      unsigned byte = 0;
      const std::string_view hex = text.substr(i + 1, 3);
      if (hex.size() != 3 || hex[0] != 'x') return false;
      const auto [end, ec] = std::from_chars(hex.data() + 1, hex.data() + 3, byte, 16);
      if (ec != std::errc{} || end != hex.data() + 3) return false;
      out += static_cast<char>(byte);
      i += 3;
    }
  }
  return true;
}

std::string digest_text(uint64_t digest) {
  std::string out(16, '0');
  for (int i = 15; i >= 0; --i, digest >>= 4) out[static_cast<size_t>(i)] = HEX[digest & 15];
  return out;
}

}  // namespace platform::run
