// The build-time font converters: they turn good input into source and stop loudly (non-zero
// status, a message on standard error, no output file) on malformed input.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "tool_run.h"

namespace {

using tool_test::ToolRun;

// psf2cpp reads the font on standard input and writes the source to standard output.
ToolRun psf2cpp(const std::string& font) {
  return tool_test::run_tool(DROPLINE_PSF2CPP_BIN, {}, font);
}

// jhf2cpp reads and writes the files it is given; `out` holds what it wrote, if anything.
ToolRun run_jhf2cpp(const std::string& in) {
  const tool_test::ScratchDir dir;
  const std::string out = (dir / "out.cpp").string();
  ToolRun run = tool_test::run_tool(DROPLINE_JHF2CPP_BIN, {in, out});
  run.out = tool_test::read_file(out);
  return run;
}

ToolRun jhf2cpp(const std::string& font) {
  const tool_test::ScratchDir dir;
  const std::string in = (dir / "in.jhf").string();
  std::ofstream(in, std::ios::binary) << font;
  return run_jhf2cpp(in);
}

// A PSF1 font of 256 glyphs, 8 bytes each, without a Unicode table.
std::string psf_font(uint8_t glyph_bytes = 8) {
  std::string font = {'\x36', '\x04', '\x00', static_cast<char>(glyph_bytes)};
  for (int g = 0; g < 256; ++g) font += std::string(glyph_bytes, static_cast<char>(g));
  return font;
}

// A JHF font of `glyphs` records; glyph 33 ('A') has strokes and spans two lines.
std::string jhf_font(int glyphs) {
  std::string font;
  for (int g = 0; g < glyphs; ++g) font += g == 33 ? "12345  4IZRFRW\n R\n" : "12345  1JZ\n";
  return font;
}

TEST(GfxFontConverters, ConvertWellFormedFonts) {
  const ToolRun psf = psf2cpp(psf_font());
  EXPECT_EQ(psf.status, 0) << psf.err;
  EXPECT_NE(psf.out.find("0x41, 0x41"), std::string::npos);  // glyph 65 is 'A'
  const ToolRun jhf = jhf2cpp(jhf_font(96));
  EXPECT_EQ(jhf.status, 0) << jhf.err;
  EXPECT_NE(jhf.out.find("glyphs"), std::string::npos);
}

TEST(GfxFontConverters, FailLoudlyOnMalformedPsf) {
  const std::string cases[] = {
      "",                                         // empty
      "PSF!" + psf_font().substr(4),              // bad magic
      psf_font(16),                               // not 8 x 8
      psf_font().substr(0, 1000),                 // truncated bitmaps
      "\x36\x04\x02\x08" + psf_font().substr(4),  // a Unicode table announced but missing
  };
  for (const std::string& font : cases) {
    const ToolRun r = psf2cpp(font);
    EXPECT_NE(r.status, 0) << font.size();
    EXPECT_FALSE(r.err.empty()) << font.size();
    EXPECT_TRUE(r.out.empty()) << font.size();
  }
}

TEST(GfxFontConverters, FailLoudlyOnMalformedJhf) {
  std::string bad_count = jhf_font(96), bad_char = jhf_font(96), bad_number = jhf_font(96);
  bad_count.replace(bad_count.find("  1JZ"), 5, "  3JZ");  // fewer pairs than counted
  bad_char.replace(bad_char.find("IZRF"), 4,
                   std::string("IZ\x01"
                               "F"));  // not printable
  bad_number.replace(0, 5, "12a45");
  const std::string cases[] = {
      jhf_font(95), jhf_font(97), bad_count,
      bad_char,     bad_number,   jhf_font(96).substr(0, 11 * 34 + 5)};  // ends inside a record
  for (const std::string& font : cases) {
    const ToolRun r = jhf2cpp(font);
    EXPECT_NE(r.status, 0);
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
  const ToolRun missing = run_jhf2cpp("/nonexistent.jhf");
  EXPECT_NE(missing.status, 0);
  EXPECT_FALSE(missing.err.empty());
  EXPECT_TRUE(missing.out.empty());
}

}  // namespace
