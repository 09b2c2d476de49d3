// Whole numbers as text: decimal, right-aligned in an optional width, and hexadecimal of a fixed
// number of digits. Written here rather than by the C library's formatting, whose code
// (floating point and all) is some 8 KB that a program small to load would carry for a handful
// of integers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The longest decimal text of a 64-bit whole number: 20 digits, or 19 and a minus sign; and
// the widest a number's text is made.
constexpr std::size_t MAX_NUMBER_TEXT = 20;

enum class HexLetters { LOWER, UPPER };

// A number's text, held by value: a piece of a longer text, or a C string. It is written from
// the end of its room backwards.
class NumberText {
 public:
  std::string_view view() const { return {text_ + start_, MAX_NUMBER_TEXT - start_}; }
  operator std::string_view() const { return view(); }
  const char* c_str() const { return text_ + start_; }

 private:
  friend NumberText unsigned_text(uint64_t value, std::size_t width);
  friend NumberText signed_text(int64_t value);
  friend NumberText hex_text(uint64_t value, std::size_t digits, HexLetters letters);
  NumberText() { text_[MAX_NUMBER_TEXT] = '\0'; }
  void put(char c) { text_[--start_] = c; }
  char text_[MAX_NUMBER_TEXT + 1];
  std::size_t start_ = MAX_NUMBER_TEXT;
};

// The decimal digits of `value`, with spaces before them to make at least `width` characters
// (a width past MAX_NUMBER_TEXT counts as MAX_NUMBER_TEXT).
NumberText unsigned_text(uint64_t value, std::size_t width = 0);
// As unsigned_text, a minus sign first when `value` is negative.
NumberText signed_text(int64_t value);
// The lowest `digits` hexadecimal digits of `value` (at most 16), zeros before as needed.
NumberText hex_text(uint64_t value, std::size_t digits, HexLetters letters);
