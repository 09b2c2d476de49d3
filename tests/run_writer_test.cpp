// The run file as the recorder writes it: every line reads back as written, lines too long
// for the format are cut where the reader still takes them, and what is flushed is in the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/common/run_file.h"
#include "platform/common/run_writer.h"

namespace {

namespace run = platform::run;

// The bytes written to `f` so far.
std::string contents(std::FILE* f) {
  const long end = std::ftell(f);
  std::string text(static_cast<size_t>(end), '\0');
  std::rewind(f);
  const size_t got = std::fread(text.data(), 1, text.size(), f);
  text.resize(got);
  std::fseek(f, 0, SEEK_END);
  return text;
}

// Writes through a RunWriter into a temporary file and gives back the file's text.
template <typename Write>
std::string written(Write write) {
  std::FILE* f = std::tmpfile();
  run::RunWriter w(f);
  write(w);
  w.flush();
  const std::string text = contents(f);
  w.close();
  return text;
}

void header(run::RunWriter& w, const char* argument = nullptr, const char* credit = "C") {
  w.header("91.01.14", "477dce8305b99084", 1767420000, argument, credit);
}

TEST(RunWriter, EveryLineReadsBackAsWritten) {
  const run::RunEnd end{1, {2, 3, 65535}, 0x0123456789abcdefull, 0xfedcba9876543210ull};
  const std::string text = written([&](run::RunWriter& w) {
    header(w, "two words \\ \x01", "Written in C++20");
    w.pointer({639, 349, 7, run::MAX_RUN_READS});
    w.pointer({0, 0, 0, 1});
    w.key(5, 113);
    w.calendar(9, 1767420031);
    w.frame(10, 0x0c1d2e3f4a5b6c7dull);
    w.tone(10, 3004, 1800);
    w.tone(11, 3005, 0);
    w.quit(20);
    w.end(end);
  });
  run::RunFile r;
  ASSERT_EQ(run::parse_run(text, r), "") << text;
  EXPECT_EQ(r.version, "91.01.14");
  EXPECT_EQ(r.search, "477dce8305b99084");
  EXPECT_EQ(r.calendar, 1767420000);
  EXPECT_EQ(r.argument, "two words \\ \x01");
  EXPECT_EQ(r.credit, "Written in C++20");
  ASSERT_EQ(r.pointer.size(), 2u);
  EXPECT_EQ(r.pointer[0].x, 639);
  EXPECT_EQ(r.pointer[0].y, 349);
  EXPECT_EQ(r.pointer[0].buttons, 7u);
  EXPECT_EQ(r.pointer[0].reads, run::MAX_RUN_READS);
  EXPECT_EQ(r.pointer[1].reads, 1u);
  ASSERT_EQ(r.keys.size(), 1u);
  EXPECT_EQ(r.keys[0].value, 113);
  ASSERT_EQ(r.calendar_reads.size(), 1u);
  EXPECT_EQ(r.calendar_reads[0].value, 1767420031);
  EXPECT_EQ(r.frames, (std::vector<run::FrameMark>{{10, 0x0c1d2e3f4a5b6c7dull}}));
  EXPECT_EQ(r.tones, (std::vector<run::ToneMark>{{10, 3004, 1800}, {11, 3005, 0}}));
  EXPECT_EQ(r.quit_at, 20u);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.end.status, 1);
  EXPECT_EQ(r.end.score[2], 65535u);
  EXPECT_EQ(r.end.frame, end.frame);
  EXPECT_EQ(r.end.tones, end.tones);
}

// The numbers at their edges, byte for byte: no leading zero on a decimal, always sixteen hex
// digits on a digest, and a value below zero as the file has always held it.
TEST(RunWriter, NumbersAtTheirEdgesAreWrittenExactly) {
  constexpr uint64_t ALL = ~0ull;
  const struct {
    void (*write)(run::RunWriter&);
    const char* line;
  } cases[] = {
      {[](run::RunWriter& w) {
         w.pointer({0, 0, 0, 0});
       },
       "p 0 0 0 0\n"},
      {[](run::RunWriter& w) {
         w.pointer({-1, 10, 4294967295u, ALL});
       },
       "p 18446744073709551615 10 4294967295 18446744073709551615\n"},
      {[](run::RunWriter& w) { w.key(1000000000000, -1); },
       "k 1000000000000 18446744073709551615\n"},
      {[](run::RunWriter& w) { w.calendar(7, -5); }, "c 7 0\n"},
      {[](run::RunWriter& w) { w.frame(0, 0); }, "f 0 0000000000000000\n"},
      {[](run::RunWriter& w) { w.frame(ALL, ALL); }, "f 18446744073709551615 ffffffffffffffff\n"},
      {[](run::RunWriter& w) { w.tone(9, 10, -3); }, "t 9 10 0\n"},
      {[](run::RunWriter& w) {
         w.end({-2, {0, 10, 4294967295u}, 0xa, 0x00f00000000000b0ull});
       },
       "end 18446744073709551614 0 10 4294967295 000000000000000a 00f00000000000b0\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(written(c.write), c.line);
  }
  EXPECT_EQ(written([](run::RunWriter& w) { w.header("1.2", "00ab", -1, "x y", "C"); }),
            "dropline-run 1\nversion 1.2\nsearch 00ab\ncalendar 0\nargument x y\ncredit C\n");
}

TEST(RunWriter, NoArgumentWritesNoArgumentLine) {
  run::RunFile r;
  ASSERT_EQ(run::parse_run(written([](run::RunWriter& w) { header(w); }), r), "");
  EXPECT_FALSE(r.has_argument);
  EXPECT_FALSE(r.ended);
}

// An argument or a credit longer than a line holds is cut, never inside an escape, so that the
// file stays readable and holds the start of it.
TEST(RunWriter, ALongArgumentOrCreditIsCutToALineTheReaderTakes) {
  const std::string longs[] = {
      std::string(2000, 'a'),
      std::string(600, '\x01'),  // four characters each: an escape meets the line's end
      std::string(600, '\\'),    // two each
      "a" + std::string(600, '\xff'),
      "ab" + std::string(600, '\\'),
  };
  for (const std::string& raw : longs) {
    SCOPED_TRACE(run::escape_argument(raw.substr(0, 8)));
    const std::string text =
        written([&](run::RunWriter& w) { header(w, raw.c_str(), raw.c_str()); });
    run::RunFile r;
    ASSERT_EQ(run::parse_run(text, r), "");
    EXPECT_EQ(raw.rfind(r.argument, 0), 0u) << "the argument read back starts the written one";
    EXPECT_EQ(raw.rfind(r.credit, 0), 0u);
    EXPECT_GT(run::escape_argument(r.argument).size(), run::MAX_LINE - 9 - 4);
    EXPECT_GT(run::escape_argument(r.credit).size(), run::MAX_LINE - 7 - 4);
  }
}

TEST(RunWriter, LinesAcrossManyBufferFillsAllComeBackInOrder) {
  const std::string text = written([](run::RunWriter& w) {
    header(w);
    for (int i = 0; i < 20000; ++i) {
      w.pointer({i % 640, i % 350, static_cast<unsigned>(i % 8), static_cast<uint64_t>(i + 1)});
      w.tone(static_cast<uint64_t>(i), static_cast<uint64_t>(i) * 3, 1900 - i % 6 * 100);
    }
  });
  run::RunFile r;
  ASSERT_EQ(run::parse_run(text, r), "");
  ASSERT_EQ(r.pointer.size(), 20000u);
  ASSERT_EQ(r.tones.size(), 20000u);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(r.pointer[i].x, i % 640) << i;
    ASSERT_EQ(r.pointer[i].reads, static_cast<uint64_t>(i + 1)) << i;
    ASSERT_EQ(r.tones[i].hz, 1900 - i % 6 * 100) << i;
  }
}

TEST(RunWriter, TheHeaderAndAQuitGoToTheFileAtOnceOtherLinesAtAFlush) {
  std::FILE* f = std::tmpfile();
  run::RunWriter w(f);
  header(w);
  const std::string head = contents(f);
  EXPECT_EQ(head.rfind("dropline-run 1\n", 0), 0u);
  EXPECT_EQ(head.back(), '\n');
  w.pointer({1, 2, 0, 3});
  EXPECT_EQ(contents(f), head) << "a pointer line waits in the buffer";
  w.quit(7);
  EXPECT_EQ(contents(f), head + "p 1 2 0 3\nq 7\n");
  w.tone(8, 9, 100);
  ASSERT_TRUE(w.flush());
  EXPECT_EQ(contents(f), head + "p 1 2 0 3\nq 7\nt 8 9 100\n");
  EXPECT_TRUE(w.close());
}

TEST(RunWriter, AFileThatCannotBeWrittenIsToldAsFailed) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  run::RunWriter w(full);
  header(w);
  w.tone(1, 2, 100);
  EXPECT_FALSE(w.flush());
  EXPECT_TRUE(w.failed());
  EXPECT_FALSE(w.close());
}

}  // namespace
