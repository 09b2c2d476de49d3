// The run file's reader: what a well-formed file holds, and the one line that says what is wrong
// with a damaged one and on which line; the argument's escapes there and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common/run_file.h"

namespace {

namespace run = platform::run;

const std::string HEAD =
    "dropline-run 1\n"
    "version 91.01.14\n"
    "search 477dce8305b99084\n"
    "calendar 1767420000\n";  // the body below starts on line 5

// Several values sit on the edge of what the reader accepts: x 639, y 349, buttons 7, a count of
// 1000000000 and a score of 65535. One more of any of these is refused in the damage table below.
// The two "t 10" lines share a read on purpose, because equal stamps are allowed and only a step
// backwards is an error.
const std::string BODY =
    "p 320 175 0 1500\n"
    "p 639 349 7 1000000000\n"
    "k 5 113\n"
    "c 9 1767420031\n"
    "f 10 0c1d2e3f4a5b6c7d\n"
    "t 10 3004 1800\n"
    "t 10 3004 0\n"
    "q 20\n"
    "end 3 1 2 65535 0123456789abcdef fedcba9876543210\n";

// Gives only the reader's verdict, for cases where the parsed contents don't matter. An empty
// string means the text was accepted; anything else is the message for the user.
std::string parse_error(const std::string& text) {
  run::RunFile out;
  return run::parse_run(text, out);
}

TEST(RunFile, AWellFormedFileHoldsEveryLineItHas) {
  run::RunFile r;
  // The doubled backslash puts the four characters \x01 into the file's text, and the reader has
  // to turn them into one byte. The argument also holds a space, so its value runs to the end of
  // the line instead of stopping at the next word as the numeric fields do.
  ASSERT_EQ(run::parse_run(HEAD + "argument two words\\x01\ncredit Written here\n" + BODY, r), "");
  EXPECT_EQ(r.version, "91.01.14");
  EXPECT_EQ(r.search, "477dce8305b99084");
  EXPECT_EQ(r.calendar, 1767420000);
  EXPECT_TRUE(r.has_argument);
  EXPECT_EQ(r.argument, "two words\x01");
  EXPECT_TRUE(r.has_credit);
  EXPECT_EQ(r.credit, "Written here");
  ASSERT_EQ(r.pointer.size(), 2u);
  EXPECT_EQ(r.pointer[0].x, 320);
  EXPECT_EQ(r.pointer[0].y, 175);
  EXPECT_EQ(r.pointer[0].buttons, 0u);
  EXPECT_EQ(r.pointer[0].reads, 1500u);
  EXPECT_EQ(r.pointer[1].x, 639);
  EXPECT_EQ(r.pointer[1].y, 349);
  EXPECT_EQ(r.pointer[1].buttons, 7u);
  // The second pointer line carries the largest count a single line may have, which ties the
  // constant to the 1000000000 written out in BODY.
  EXPECT_EQ(r.pointer[1].reads, run::MAX_RUN_READS);
  ASSERT_EQ(r.keys.size(), 1u);
  EXPECT_EQ(r.keys[0].read, 5u);
  EXPECT_EQ(r.keys[0].value, 113);
  ASSERT_EQ(r.calendar_reads.size(), 1u);
  EXPECT_EQ(r.calendar_reads[0].read, 9u);
  EXPECT_EQ(r.calendar_reads[0].value, 1767420031);
  EXPECT_EQ(r.frames, (std::vector<run::FrameMark>{{10, 0x0c1d2e3f4a5b6c7dull}}));
  EXPECT_EQ(r.tones, (std::vector<run::ToneMark>{{10, 3004, 1800}, {10, 3004, 0}}));
  EXPECT_EQ(r.quit_at, 20u);
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.end.status, 3);
  EXPECT_EQ(r.end.score[0], 1u);
  EXPECT_EQ(r.end.score[1], 2u);
  EXPECT_EQ(r.end.score[2], 65535u);
  // The end line carries two digests of the same shape, the frames' first and the tones' second.
  // Their different values here would expose a reader that swapped them.
  EXPECT_EQ(r.end.frame, 0x0123456789abcdefull);
  EXPECT_EQ(r.end.tones, 0xfedcba9876543210ull);
}

TEST(RunFile, CommentsAndBlankLinesAnywhereAfterTheFirstChangeNothing) {
  run::RunFile plain, commented;
  ASSERT_EQ(run::parse_run(HEAD + BODY, plain), "");
  // A comment and a blank line after every line, the end line too.
  const std::string lines = HEAD + BODY;
  // The format line is written by hand because it has to stay first; the loop below therefore
  // starts just past the first newline of the plain text.
  std::string text = "dropline-run 1\n# recorded by hand\n\n";
  // Copies one line at a time, newline included, and puts a remark and a blank line after it. This
  // relies on the text ending in a newline: without one, find would return npos, eol + 1 would
  // wrap to 0 and the loop would start over without end.
  for (size_t at = lines.find('\n') + 1; at < lines.size();) {
    const size_t eol = lines.find('\n', at);
    // The remark contains what looks like a pointer line with a bad count, so a reader that looked
    // past the # would fail. The last remark lands after the end line, where other lines are
    // refused.
    text += lines.substr(at, eol + 1 - at) + "# a remark: p 1 2 3 x\n\n";
    at = eol + 1;
  }
  ASSERT_EQ(run::parse_run(text, commented), "") << text;
  EXPECT_EQ(commented.pointer.size(), plain.pointer.size());
  EXPECT_EQ(commented.tones, plain.tones);
  EXPECT_EQ(commented.frames, plain.frames);
  EXPECT_EQ(commented.quit_at, plain.quit_at);
  EXPECT_TRUE(commented.ended);
}

// A missing end line is no error: the lines before it are kept and ended stays false, so a caller
// has to look at that flag to tell a complete recording from a partial one. This holds for a cut
// between lines; a cut inside a line is refused, as the damage table shows.
TEST(RunFile, ARecordingWithoutItsEndLineWasCutShort) {
  run::RunFile r;
  ASSERT_EQ(run::parse_run(HEAD + "p 1 2 0 3\nt 4 5 1800\n", r), "");
  EXPECT_FALSE(r.ended);
  EXPECT_EQ(r.tones.size(), 1u);
}

TEST(RunFile, TheLongestLineAndTheLargestFileAreRead) {
  // The limit counts the characters before the newline: the # and MAX_LINE - 1 times x make
  // exactly MAX_LINE. The damage table has the same line with one more x, which is refused.
  EXPECT_EQ(parse_error(HEAD + "#" + std::string(run::MAX_LINE - 1, 'x') + "\n"), "");
  std::string largest = HEAD + "#";
  // One byte is left free for the final newline, which brings the file to exactly MAX_FILE_BYTES.
  largest.resize(run::MAX_FILE_BYTES - 1, 'x');
  // Lines of at most MAX_LINE characters all the way to the last byte.
  for (size_t at = HEAD.size() + run::MAX_LINE; at + 1 < largest.size(); at += run::MAX_LINE + 1) {
    largest[at] = '\n';
    largest[at + 1] = '#';
  }
  largest += '\n';
  ASSERT_EQ(largest.size(), run::MAX_FILE_BYTES);
  EXPECT_EQ(parse_error(largest), "");
}

struct Damage {
  const char* what;
  std::string text;
  int line;  // the line the message names; 0: the file as a whole
  // Fragments that must all occur in the message; the rest of its wording is free to change.
  std::vector<std::string> words;
};

TEST(RunFile, ADamagedFileIsRefusedWithOneLineSayingWhereAndWhy) {
  const std::string END = "end 0 0 0 0 0123456789abcdef fedcba9876543210\n";
  const Damage cases[] = {
      {"an unknown line", HEAD + "p 1 1 0 1\nz 1 2\n", 6, {"unknown line 'z'"}},
      {"a key word in capitals", HEAD + "P 1 1 0 1\n", 5, {"unknown line 'P'"}},
      {"a pointer line without its count", HEAD + "p 320 175 0\n", 5, {"ends before the count"}},
      {"a tone line without its tone", HEAD + "t 10 3004\n", 5, {"ends before the tone"}},
      {"an end line without its tone digest",
       HEAD + "end 0 0 0 0 0123456789abcdef\n",
       5,
       {"ends before the tone digest"}},
      {"a version line without a version",
       "dropline-run 1\nversion\n",
       2,
       {"ends before the version"}},
      {"a field too many", HEAD + "q 20 21\n", 5, {"unexpected '21'"}},
      {"a word for a number", HEAD + "k 5 q\n", 5, {"the key 'q' is not a number"}},
      {"a signed number", HEAD + "p +1 1 0 1\n", 5, {"x '+1' is not a number"}},
      {"x 640", HEAD + "p 640 175 0 1\n", 5, {"x 640 is out of range", "0 to 639"}},
      {"y 350", HEAD + "p 320 350 0 1\n", 5, {"y 350 is out of range", "0 to 349"}},
      {"buttons 8", HEAD + "p 320 175 8 1\n", 5, {"the buttons 8 is out of range", "0 to 7"}},
      {"a count 0", HEAD + "p 320 175 0 0\n", 5, {"the count 0 is out of range"}},
      {"a count past the most",
       HEAD + "p 320 175 0 1000000001\n",
       5,
       {"the count 1000000001 is out of range", "1 to 1000000000"}},
      {"a number past 64 bits",
       HEAD + "p 320 175 0 99999999999999999999\n",
       5,
       {"the count '99999999999999999999' is not a number"}},
      {"pointer reads adding up past the most",
       HEAD + "p 1 1 0 1000000000\np 2 1 0 1000000000\np 3 1 0 1000000000\n"
              "p 4 1 0 1000000000\np 5 1 0 1\n",
       9,
       {"the pointer reads add up to too many"}},
      {"a key read 0", HEAD + "k 0 113\n", 5, {"the read 0 is out of range"}},
      {"a key code past 16 bits", HEAD + "k 5 65536\n", 5, {"the key 65536 is out of range"}},
      {"a status past 255",
       HEAD + "end 256 0 0 0 0123456789abcdef fedcba9876543210\n",
       5,
       {"the status 256 is out of range"}},
      {"a score past 16 bits",
       HEAD + "end 0 0 65536 0 0123456789abcdef fedcba9876543210\n",
       5,
       {"a score 65536 is out of range"}},
      {"a digest of 15 hex digits",
       HEAD + "f 10 0c1d2e3f4a5b6c7\n",
       5,
       {"the digest '0c1d2e3f4a5b6c7' is not 16 hex digits"}},
      {"a digest of 17 hex digits", HEAD + "f 10 0c1d2e3f4a5b6c7d8\n", 5, {"is not 16 hex digits"}},
      {"a digest with a letter past f",
       HEAD + "f 10 0c1d2e3f4a5b6c7g\n",
       5,
       {"is not 16 hex digits"}},
      {"a digest with a sign",
       HEAD + "end 0 0 0 0 -123456789abcdef fedcba9876543210\n",
       5,
       {"the frame digest '-123456789abcdef' is not 16 hex digits"}},
      {"key stamps going backwards",
       HEAD + "k 5 113\nk 4 114\n",
       6,
       {"its read 4 comes before read 5"}},
      {"calendar stamps going backwards",
       HEAD + "c 9 10\nc 8 11\n",
       6,
       {"its read 8 comes before read 9"}},
      {"frame stamps going backwards",
       HEAD + "f 10 0c1d2e3f4a5b6c7d\nf 9 0c1d2e3f4a5b6c7d\n",
       6,
       {"its read 9 comes before read 10"}},
      {"tone stamps going backwards",
       HEAD + "t 10 3004 1800\nt 9 3005 0\n",
       6,
       {"its read 9 comes before read 10"}},
      {"a line after the end line",
       HEAD + END + "p 1 1 0 1\n",
       6,
       {"nothing may follow the end line"}},
      {"a second end line", HEAD + END + END, 6, {"nothing may follow the end line"}},
      {"a second quit", HEAD + "q 20\nq 30\n", 6, {"a second quit request"}},
      {"an argument with a cut escape",
       HEAD + "argument ab\\x4\n",
       5,
       {"the argument has a malformed escape"}},
      {"a credit with a lone backslash",
       HEAD + "credit C\\\n",
       5,
       {"the credit line has a malformed escape"}},
      {"a tab", HEAD + "p 1\t1 0 1\n", 5, {"not printable ASCII"}},
      {"a carriage return (a file copied through DOS)",
       "dropline-run 1\r\nversion 1\r\nsearch 2\r\n",
       1,
       {"not printable ASCII"}},
      {"a byte past ASCII in a comment", HEAD + "# caf\xc3\xa9\n", 5, {"not printable ASCII"}},
      {"a NUL byte", HEAD + std::string("p 1 1 0 1\0\n", 11), 5, {"not printable ASCII"}},
      {"a line of 1025 characters",
       HEAD + "#" + std::string(run::MAX_LINE, 'x') + "\n",
       5,
       {"longer than 1024 characters"}},
      {"cut in the middle of a line", HEAD + "p 320 17", 0, {"ends in the middle of a line"}},
      {"an empty file", "", 0, {"empty"}},
      {"another format version",
       "dropline-run 2\nversion 1\nsearch 2\n",
       0,
       {"format 2", "does not read", "it reads 1"}},
      {"not a run file at all", "Hello, world\n", 0, {"not a Dropline run file"}},
      {"a picture (binary, no newline at its end)",
       std::string("\x89PNG\r\n\x1a\n\0\0", 10),
       0,
       {"not a Dropline run file"}},
      {"a run file cut in its first line", "dropline-ru", 0, {"not a Dropline run file"}},
      {"the format's name alone", "dropline-run\n", 0, {"not a Dropline run file"}},
      {"no version line",
       "dropline-run 1\nsearch 477dce8305b99084\n" + BODY,
       0,
       {"no version or search line"}},
      {"no search line",
       "dropline-run 1\nversion 91.01.14\n" + BODY,
       0,
       {"no version or search line"}},
  };
  for (const Damage& c : cases) {
    // Names the case in any failure below. An ASSERT that fails leaves the whole test, so the
    // cases after it are not run.
    SCOPED_TRACE(c.what);
    const std::string error = parse_error(c.text);
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    if (c.line > 0) {
      EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << error;
    } else {
      EXPECT_EQ(error.rfind("line ", 0), std::string::npos) << error;
    }
    for (const std::string& word : c.words) EXPECT_NE(error.find(word), std::string::npos) << error;
  }
}

TEST(RunFile, AFileOverTheLimitIsRefusedBeforeItsLinesAreRead) {
  std::string endless(run::MAX_FILE_BYTES + 1, '\n');
  // Overwrites as many newlines as HEAD has characters, so the length stays one byte over the
  // limit. What remains is a good head followed by blank lines, which leaves the size as the only
  // thing to refuse.
  endless.replace(0, HEAD.size(), HEAD);
  const std::string error = parse_error(endless);
  EXPECT_NE(error.find("longer than 64 MiB"), std::string::npos) << error;
}

// ---- the argument's escapes -----------------------------------------------------------------

TEST(RunFile, EscapedArgumentsArePrintableAndComeBackByteForByte) {
  // The empty argument must still come back as present. The text beginning with a backslash and
  // x41 must return as those characters and not as the letter A, which works only if the backslash
  // itself is escaped. The byte string needs its length of 6 because it starts with a NUL.
  const std::string args[] = {
      "",
      "D",
      "two words",
      "back\\slash",
      "\\x41 is not an escape here",
      std::string("\0\x01\x1f\x7f\x80\xff", 6),
      "trailing\\",
      "caf\xc3\xa9",
  };
  for (const std::string& raw : args) {
    SCOPED_TRACE(raw);
    const std::string escaped = run::escape_argument(raw);
    // Bytes from 0x80 up fail this check whether char is signed or not: as negative numbers they
    // are below 0x20, otherwise they are above 0x7e.
    for (const char ch : escaped) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7e) << int(ch);
    std::string back;
    ASSERT_TRUE(run::unescape_argument(escaped, back)) << escaped;
    EXPECT_EQ(back, raw);
    run::RunFile r;
    // Repeats the round trip through a whole file, because the line reader could still trim or
    // split what the two escape functions handle correctly on their own.
    ASSERT_EQ(run::parse_run(HEAD + "argument " + escaped + "\n", r), "");
    EXPECT_TRUE(r.has_argument);
    EXPECT_EQ(r.argument, raw);
  }
  // The round trip would pass with any matching pair of functions, so this pins the written form:
  // a backslash is doubled, and other bytes outside printable ASCII become \x with two lower-case
  // hex digits.
  EXPECT_EQ(run::escape_argument(std::string("a\\b\x01\xff", 5)), "a\\\\b\\x01\\xff");
}

// The hex digits may be in either case, but the x may not: \xFF is read and \X41 is refused. The
// \x-1 case rules out a number parser that would take a sign as part of the two digits.
TEST(RunFile, AnEscapeInCapitalsIsReadAndAMalformedOneIsNot) {
  std::string out;
  EXPECT_TRUE(run::unescape_argument("\\xFF\\x0a", out));
  EXPECT_EQ(out, "\xff\n");
  for (const char* bad : {"\\", "a\\", "\\x", "\\x4", "\\xg1", "\\y00", "\\X41", "\\x-1"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(run::unescape_argument(bad, out));
  }
}

// Small values are padded with zeros on the left, so 0xabc gets thirteen of them. The width
// matters because the reader refuses a digest of 15 or 17 digits.
TEST(RunFile, DigestsAreSixteenLowerCaseHexDigits) {
  EXPECT_EQ(run::digest_text(0), "0000000000000000");
  EXPECT_EQ(run::digest_text(0xfedcba9876543210ull), "fedcba9876543210");
  EXPECT_EQ(run::digest_text(0xabcull), "0000000000000abc");
}

}  // namespace
