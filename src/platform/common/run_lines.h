// The forms of a run file's lines (run_file.h shows them): every line but the first and the
// comments is a key and the fields that follow it. A field is a decimal number within its
// range, a digest, or a word; each is named as the reader's messages name it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/common/run_file.h"
#include "platform/platform.h"

namespace platform::run::lines {

enum class Type : uint8_t { NUMBER, DIGEST, WORD };

struct Field {
  const char* name;
  Type type;
  uint64_t lo, hi;
};

constexpr Field number(const char* name, uint64_t lo, uint64_t hi) {
  return {name, Type::NUMBER, lo, hi};
}
constexpr Field digest(const char* name) {
  return {name, Type::DIGEST, 0, 0};
}
constexpr Field word(const char* name) {
  return {name, Type::WORD, 0, 0};
}

constexpr uint64_t MAX_SECONDS = 1ull << 40;
constexpr size_t DIGEST_DIGITS = 16;
constexpr Field FIRST_READ = number("the read", 1, MAX_READS);  // a read the program took
constexpr Field AT_READ = number("the read", 0, MAX_READS);     // 0: before the first read
constexpr Field SCORE = number("a score", 0, 65535);

constexpr Field POINTER_FIELDS[] = {number("x", 0, SCREEN_W - 1), number("y", 0, SCREEN_H - 1),
                                    number("the buttons", 0, 7),
                                    number("the count", 1, MAX_RUN_READS)};
constexpr Field KEY_FIELDS[] = {FIRST_READ, number("the key", 0, 65535)};
constexpr Field CALENDAR_READ_FIELDS[] = {FIRST_READ, number("the seconds", 0, MAX_SECONDS)};
constexpr Field FRAME_FIELDS[] = {AT_READ, digest("the digest")};
constexpr Field TONE_FIELDS[] = {AT_READ, number("the time", 0, MAX_READS),
                                 number("the tone", 0, 1000000)};
constexpr Field QUIT_FIELDS[] = {FIRST_READ};
constexpr Field END_FIELDS[] = {
    number("the status", 0, 255), SCORE, SCORE, SCORE, digest("the frame digest"),
    digest("the tone digest")};
constexpr Field VERSION_FIELDS[] = {word("the version")};
constexpr Field SEARCH_FIELDS[] = {word("the search digest")};
constexpr Field CALENDAR_FIELDS[] = {number("the seconds", 0, MAX_SECONDS)};
constexpr size_t MOST_FIELDS = std::size(END_FIELDS);

enum class Line : uint8_t {
  POINTER,
  KEY,
  CALENDAR_READ,
  FRAME,
  TONE,
  QUIT,
  END,
  VERSION,
  SEARCH,
  CALENDAR,
  ARGUMENT,
  CREDIT,
  COUNT
};
constexpr size_t LINE_KINDS = static_cast<size_t>(Line::COUNT);

struct Form {
  std::string_view key;
  Line line;
  std::span<const Field> fields;  // none: the line holds the rest as escaped text
};

constexpr Form FORMS[] = {
    {"p", Line::POINTER, POINTER_FIELDS},
    {"k", Line::KEY, KEY_FIELDS},
    {"c", Line::CALENDAR_READ, CALENDAR_READ_FIELDS},
    {"f", Line::FRAME, FRAME_FIELDS},
    {"t", Line::TONE, TONE_FIELDS},
    {"q", Line::QUIT, QUIT_FIELDS},
    {"end", Line::END, END_FIELDS},
    {"version", Line::VERSION, VERSION_FIELDS},
    {"search", Line::SEARCH, SEARCH_FIELDS},
    {"calendar", Line::CALENDAR, CALENDAR_FIELDS},
    {"argument", Line::ARGUMENT, {}},
    {"credit", Line::CREDIT, {}},
};

inline const Form* form_of(std::string_view key) {
  for (const Form& f : FORMS) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

}  // namespace platform::run::lines
