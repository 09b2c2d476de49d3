#include "platform/common/run_file.h"

#include <memory>

#include "platform/common/run_format.h"
#include "platform/common/run_lines.h"

namespace platform::run {
namespace {

using lines::Field, lines::Form, lines::Line, lines::Type, lines::form_of, lines::DIGEST_DIGITS,
    lines::LINE_KINDS, lines::MOST_FIELDS;

// ---- numbers ----------------------------------------------------------------------------------

// The value of a hex digit, either case; -1 for any other character.
int hex_digit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// The word as a decimal number: digits alone (no sign), at most 64 bits.
bool parse_decimal(std::string_view word, uint64_t& out) {
  uint64_t v = 0;
  for (const char ch : word) {
    if (ch < '0' || ch > '9') return false;
    const auto digit = static_cast<uint64_t>(ch - '0');
    if (v > (UINT64_MAX - digit) / 10) return false;
    v = v * 10 + digit;
  }
  out = v;
  return true;
}

// The word as exactly `digits` hex digits.
bool parse_hex(std::string_view word, size_t digits, uint64_t& out) {
  if (word.size() != digits) return false;
  uint64_t v = 0;
  for (const char ch : word) {
    const int digit = hex_digit(ch);
    if (digit < 0) return false;
    v = v << 4 | static_cast<uint64_t>(digit);
  }
  out = v;
  return true;
}

// ---- reading a line ---------------------------------------------------------------------------

// The words of one line, split at single spaces.
struct Words {
  std::string_view rest;
  bool next(std::string_view& word) {
    if (rest.empty()) return false;
    const size_t space = rest.find(' ');
    const size_t length = space == std::string_view::npos ? rest.size() : space;
    word = std::string_view(rest.data(), length);
    rest = std::string_view(rest.data() + length, rest.size() - length);
    if (!rest.empty()) rest.remove_prefix(1);
    return !word.empty();
  }
};

// What one line's fields held.
struct Values {
  uint64_t n[MOST_FIELDS] = {};
  std::string_view word;
};

// One line being read: its number, its words, and where to tell the first thing wrong with it.
class LineReader {
 public:
  LineReader(uint64_t number, std::string_view text, std::string& error)
      : number_(number), words_{text}, error_(error) {}

  // The line's key, its first word (empty when the line starts with a space).
  std::string_view key() {
    std::string_view word;
    words_.next(word);
    return word;
  }
  bool fields(std::span<const Field> fields, Values& out) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (!field(fields[i], out.n[i], out.word)) return false;
    }
    return done();
  }
  // Tells what is wrong with the line, its number first; false.
  [[gnu::format(printf, 2, 3)]] bool fail(const char* form, ...) {
    std::va_list args;
    va_start(args, form);
    error_ = format("line %" PRIu64 ": %s", number_, vformat(form, args).c_str());
    va_end(args);
    return false;
  }
  std::string_view rest() const { return words_.rest; }

 private:
  bool field(const Field& f, uint64_t& value, std::string_view& word) {
    if (!words_.next(word)) return fail("it ends before %s", f.name);
    const int length = static_cast<int>(word.size());
    if (f.type == Type::DIGEST && !parse_hex(word, DIGEST_DIGITS, value)) {
      return fail("%s '%.*s' is not 16 hex digits", f.name, length, word.data());
    }
    if (f.type != Type::NUMBER) return true;
    if (!parse_decimal(word, value)) {
      return fail("%s '%.*s' is not a number", f.name, length, word.data());
    }
    if (value >= f.lo && value <= f.hi) return true;
    return fail("%s %.*s is out of range (%" PRIu64 " to %" PRIu64 ")", f.name, length, word.data(),
                f.lo, f.hi);
  }
  // Nothing may follow the last field.
  bool done() {
    if (words_.rest.empty()) return true;
    return fail("unexpected '%.*s' at its end", static_cast<int>(words_.rest.size()),
                words_.rest.data());
  }

  uint64_t number_;
  Words words_;
  std::string& error_;
};

// ---- keeping what a line holds ----------------------------------------------------------------

// What the lines read so far add up to.
struct Totals {
  uint64_t pointer_reads = 0;
  uint64_t last_read[LINE_KINDS] = {};  // of each kind of stamped line
  size_t kept[LINE_KINDS] = {};         // the lines of each kind kept so far
};

// The next place in a list made its full size before the lines were read.
template <typename Mark>
Mark& next_place(std::vector<Mark>& list, Totals& totals, Line kind) {
  return list[totals.kept[static_cast<size_t>(kind)]++];
}

// A stamp that goes back before the last one of its kind is a damaged file.
bool in_order(LineReader& line, uint64_t read, uint64_t& last) {
  if (read < last) {
    return line.fail("its read %" PRIu64 " comes before read %" PRIu64 " of the line before", read,
                     last);
  }
  last = read;
  return true;
}

bool keep_end(const Values& v, RunFile& run) {
  RunEnd& e = run.end;
  e.status = static_cast<int>(v.n[0]);
  for (int i = 0; i < 3; ++i) e.score[i] = static_cast<unsigned>(v.n[1 + i]);
  e.frame = v.n[4];
  e.tones = v.n[5];
  run.ended = true;
  return true;
}

bool keep(LineReader& line, Line kind, const Values& v, RunFile& run, Totals& totals) {
  const uint64_t* n = v.n;
  // The stamped lines, whose first field is the read they were made at.
  if (kind >= Line::KEY && kind <= Line::TONE &&
      !in_order(line, n[0], totals.last_read[static_cast<size_t>(kind)])) {
    return false;
  }
  switch (kind) {
    case Line::POINTER:
      totals.pointer_reads += n[3];
      if (totals.pointer_reads > MAX_POINTER_READS) {
        return line.fail("the pointer reads add up to too many");
      }
      next_place(run.pointer, totals, kind) = {static_cast<int>(n[0]), static_cast<int>(n[1]),
                                               static_cast<unsigned>(n[2]), n[3]};
      return true;
    case Line::KEY:
      next_place(run.keys, totals, kind) = {n[0], static_cast<int64_t>(n[1])};
      return true;
    case Line::CALENDAR_READ:
      next_place(run.calendar_reads, totals, kind) = {n[0], static_cast<int64_t>(n[1])};
      return true;
    case Line::FRAME:
      next_place(run.frames, totals, kind) = {n[0], n[1]};
      return true;
    case Line::TONE:
      next_place(run.tones, totals, kind) = {n[0], n[1], static_cast<int>(n[2])};
      return true;
    case Line::QUIT:
      run.quit_at = n[0];
      return true;
    case Line::END:
      return keep_end(v, run);
    case Line::VERSION:
      run.version = v.word;
      return true;
    case Line::SEARCH:
      run.search = v.word;
      return true;
    case Line::CALENDAR:
      run.calendar = static_cast<int64_t>(n[0]);
      return true;
    default:
      return true;
  }
}

// "argument" and "credit" hold the rest of the line, spaces and all.
bool keep_text(LineReader& line, Line kind, RunFile& run) {
  const bool credit = kind == Line::CREDIT;
  (credit ? run.has_credit : run.has_argument) = true;
  if (unescape_argument(line.rest(), credit ? run.credit : run.argument)) return true;
  return line.fail(credit ? "the credit line has a malformed escape"
                          : "the argument has a malformed escape");
}

bool read_line(LineReader& line, RunFile& run, Totals& totals) {
  const std::string_view key = line.key();
  if (run.ended) return line.fail("nothing may follow the end line");
  const Form* form = form_of(key);
  if (form == nullptr) {
    return line.fail("unknown line '%.*s'", static_cast<int>(key.size()), key.data());
  }
  if (form->line == Line::QUIT && run.quit_at != 0) return line.fail("a second quit request");
  if (form->fields.empty()) return keep_text(line, form->line, run);
  Values v;
  return line.fields(form->fields, v) && keep(line, form->line, v, run, totals);
}

// ---- the file ---------------------------------------------------------------------------------

bool printable(std::string_view text) {
  for (const char ch : text) {
    if (ch < 0x20 || ch > 0x7e) return false;
  }
  return true;
}

constexpr std::string_view FORMAT_NAME = "dropline-run ";
constexpr const char* NOT_A_RUN_FILE =
    "not a Dropline run file (its first line is not 'dropline-run 1')";

bool starts_with_format_name(std::string_view text) {
  return text.size() >= FORMAT_NAME.size() &&
         std::string_view(text.data(), FORMAT_NAME.size()) == FORMAT_NAME;
}

// What is wrong with the file as a whole.
bool refuse(std::string& error, const char* why) {
  error = why;
  return false;
}

// The first line: the format's name and a version this program reads.
bool check_format_line(std::string_view first, std::string& error) {
  if (!starts_with_format_name(first)) return refuse(error, NOT_A_RUN_FILE);
  const std::string_view v = first.substr(FORMAT_NAME.size());
  if (v == format("%d", FORMAT_VERSION)) return true;
  error = format("a run file of format %.*s, which this program does not read (it reads %d)",
                 static_cast<int>(v.size()), v.data(), FORMAT_VERSION);
  return false;
}

// Each list made as long as the lines of its kind that the text holds (a damaged line counts;
// the file is refused then), so that reading fills the lists without growing them.
void make_lists(std::string_view text, RunFile& run) {
  size_t count[LINE_KINDS] = {};
  for (size_t at = text.find('\n') + 1; at < text.size();) {
    const size_t eol = text.find('\n', at);
    Words words{std::string_view(text.data() + at, eol - at)};
    at = eol + 1;
    std::string_view key;
    const Form* form = words.next(key) ? form_of(key) : nullptr;
    if (form != nullptr) ++count[static_cast<size_t>(form->line)];
  }
  run.pointer = std::vector<PointerRun>(count[static_cast<size_t>(Line::POINTER)]);
  run.keys = std::vector<StampedValue>(count[static_cast<size_t>(Line::KEY)]);
  run.calendar_reads = std::vector<StampedValue>(count[static_cast<size_t>(Line::CALENDAR_READ)]);
  run.frames = std::vector<FrameMark>(count[static_cast<size_t>(Line::FRAME)]);
  run.tones = std::vector<ToneMark>(count[static_cast<size_t>(Line::TONE)]);
}

// Every line of the text into `run`; false at the first thing wrong, told in `error`.
bool read_file(std::string_view text, RunFile& run, std::string& error) {
  if (text.size() > MAX_FILE_BYTES) return refuse(error, "the file is longer than 64 MiB");
  if (text.empty()) return refuse(error, "the file is empty");
  // A file of another kind says so before anything else (a binary one seldom ends in a newline).
  if (!starts_with_format_name(text)) return refuse(error, NOT_A_RUN_FILE);
  if (text.back() != '\n') {
    return refuse(error, "the file ends in the middle of a line (it was cut short)");
  }
  make_lists(text, run);
  Totals totals;
  uint64_t number = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t eol = text.find('\n', at);
    const std::string_view body(text.data() + at, eol - at);
    at = eol + 1;
    LineReader line(++number, body, error);
    if (body.size() > MAX_LINE) return line.fail("longer than 1024 characters");
    if (!printable(body)) return line.fail("a character that is not printable ASCII");
    if (number == 1) {
      if (!check_format_line(body, error)) return false;
    } else if (!body.empty() && body.front() != '#' && !read_line(line, run, totals)) {
      return false;
    }
  }
  if (run.version.empty() || run.search.empty()) {
    return refuse(error, "the file has no version or search line");
  }
  return true;
}

}  // namespace

std::string parse_run(std::string_view text, RunFile& out) {
  std::destroy_at(&out);  // begun anew, each list and string empty
  std::construct_at(&out);
  std::string error;
  if (read_file(text, out, error)) return {};
  return error;
}

size_t escape_byte(char ch, char* out) {
  const auto byte = static_cast<unsigned char>(ch);
  if (ch == '\\') {
    out[0] = out[1] = '\\';
    return 2;
  }
  if (byte >= 0x20 && byte <= 0x7e) {
    out[0] = ch;
    return 1;
  }
  out[0] = '\\';
  out[1] = 'x';
  out[2] = "0123456789abcdef"[byte >> 4];
  out[3] = "0123456789abcdef"[byte & 15];
  return 4;
}

std::string escape_argument(std::string_view raw) {
  std::string out;
  for (const char ch : raw) {
    char one[MAX_ESCAPE];
    out.append(one, escape_byte(ch, one));
  }
  return out;
}

bool unescape_argument(std::string_view text, std::string& out) {
  out.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    char byte = text[i];
    if (byte == '\\') {
      const std::string_view escape = text.substr(i + 1, 3);
      uint64_t value = 0;
      if (escape.substr(0, 1) == "\\") {
        i += 1;
      } else if (escape.substr(0, 1) == "x" && parse_hex(escape.substr(1), 2, value)) {
        byte = static_cast<char>(value);
        i += 3;
      } else {
        return false;
      }
    }
    out.append(&byte, 1);
  }
  return true;
}

std::string digest_text(uint64_t digest) {
  return format("%016" PRIx64, digest);
}

}  // namespace platform::run
