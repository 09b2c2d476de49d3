// Whole numbers as text, held against the C library's formatting of the same numbers, and
// texts filled in from a pattern.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "core/filled_text.h"
#include "core/number_text.h"

namespace {

constexpr uint64_t U64_MAX = std::numeric_limits<uint64_t>::max();
constexpr int64_t I64_MIN = std::numeric_limits<int64_t>::min();
constexpr int64_t I64_MAX = std::numeric_limits<int64_t>::max();

// Changes of digit count among the short numbers and the longest, both ends of the range, and
// the ends of the 16- and 32-bit ranges.
const uint64_t UNSIGNED_VALUES[] = {0,
                                    1,
                                    9,
                                    10,
                                    99,
                                    100,
                                    999,
                                    1000,
                                    65535,
                                    4294967295u,
                                    4294967296u,
                                    9999999999999999999u,
                                    10000000000000000000u,
                                    static_cast<uint64_t>(I64_MAX),
                                    U64_MAX};

std::string printed(const char* form, int width, uint64_t value) {
  char text[64];
  std::snprintf(text, sizeof text, form, width, value);
  return text;
}

// The text as a C string and as a view must agree, and end where the view ends.
std::string both(const NumberText& t) {
  EXPECT_EQ(std::string_view(t.c_str()), t.view());
  return std::string(t.view());
}

TEST(NumberText, UnsignedIsPrintfsInEveryWidthUpToTheLongest) {
  for (const uint64_t v : UNSIGNED_VALUES) {
    for (int width = 0; width <= 20; ++width) {
      EXPECT_EQ(both(unsigned_text(v, width)), printed("%*" PRIu64, width, v))
          << v << " in width " << width;
    }
  }
}

TEST(NumberText, AWidthPastTheLongestNumberIsTheLongest) {
  EXPECT_EQ(both(unsigned_text(7, 21)), std::string(19, ' ') + "7");
  EXPECT_EQ(both(unsigned_text(U64_MAX, 1000)), "18446744073709551615");
}

TEST(NumberText, SignedIsPrintfs) {
  const int64_t values[] = {0,       1,       -1,         9, -9, 10, -10, 2147483647, -2147483648LL,
                            I64_MAX, I64_MIN, I64_MIN + 1};
  for (const int64_t v : values) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64, v);
    EXPECT_EQ(both(signed_text(v)), text) << v;
  }
}

TEST(NumberText, HexHasExactlyItsDigitsInEitherCase) {
  const uint64_t values[] = {
      0, 0x7, 0xAB, 0x1F, 0x0c1d2e3f4a5b6c7dull, U64_MAX, 0x8000000000000000ull};
  for (const uint64_t v : values) {
    for (int digits = 1; digits <= 16; ++digits) {
      const uint64_t low = digits == 16 ? v : v & ((uint64_t{1} << (4 * digits)) - 1);
      EXPECT_EQ(both(hex_text(v, digits, HexLetters::LOWER)), printed("%0*" PRIx64, digits, low))
          << std::hex << v << " in " << std::dec << digits << " digits";
      EXPECT_EQ(both(hex_text(v, digits, HexLetters::UPPER)), printed("%0*" PRIX64, digits, low));
    }
  }
  EXPECT_EQ(both(hex_text(0xAB, 0, HexLetters::LOWER)), "");
  EXPECT_EQ(both(hex_text(0xAB, 40, HexLetters::LOWER)), "00000000000000ab");
}

struct FillCase {
  const char* pattern;
  std::initializer_list<std::string_view> pieces;
  std::string filled;
};

TEST(FilledText, EachMarkTakesTheNextPiece) {
  const NumberText seven = unsigned_text(7, 3);
  const FillCase cases[] = {
      {"", {}, ""},
      {"no marks", {"left out"}, "no marks"},
      {"#", {"whole"}, "whole"},
      {"#: column #", {"You", "4"}, "You: column 4"},
      {"#    #    #", {seven, "12", "0"}, "  7    12    0"},
      {"##", {"a", "b"}, "ab"},
      {"a # b # c", {"1"}, "a 1 b # c"},  // a mark past the last piece stays
      {"#|#|#", {"", "x", ""}, "|x|"},
      {"#", {std::string_view()}, ""},
      {"# and #", {"#", "x"}, "# and x"},  // a piece is not searched for marks
  };
  for (const FillCase& c : cases) {
    EXPECT_EQ(filled_text(c.pattern, c.pieces), c.filled) << '"' << c.pattern << '"';
  }
}

TEST(FilledText, ALongTextIsWhole) {
  const std::string piece(300, 'x');
  EXPECT_EQ(filled_text("[#] [#]", {piece, piece}), "[" + piece + "] [" + piece + "]");
}

}  // namespace
