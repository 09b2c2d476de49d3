// The build-time font converters: they turn good input into source and stop loudly (non-zero
// status, a message on standard error, no output file) on malformed input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A path in single quotes for the shell (the paths here hold no quote).
std::string quoted(const std::string& path) {
  std::string q = "'";
  q += path;
  q += "'";
  return q;
}

// The converters are built next to the game binary.
std::string tool(const char* name) {
  const std::string game = DROPLINE_GAME_BIN;
  return game.substr(0, game.find_last_of('/') + 1) + name;
}

// Named after the running test, so that tests run side by side never share a file.
std::string temp_path(const std::string& name) {
  const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  return testing::TempDir() + "gfx_fonts_" + test + "_" + name;
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string read(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

struct ToolRun {
  int status;
  std::string output, errors;
};

ToolRun run(const std::string& command, const std::string& output_path) {
  const std::string errors_path = temp_path("stderr");
  std::remove(output_path.c_str());
  const int status = std::system((command + " 2> '" + errors_path + "'").c_str());
  return ToolRun{status, read(output_path), read(errors_path)};
}

ToolRun psf2cpp(const std::string& font) {
  const std::string in = temp_path("in.psf"), out = temp_path("out.cpp");
  write(in, font);
  return run(quoted(tool("psf2cpp")) + " < " + quoted(in) + " > " + quoted(out), out);
}

ToolRun jhf2cpp(const std::string& font) {
  const std::string in = temp_path("in.jhf"), out = temp_path("out.cpp");
  write(in, font);
  return run(quoted(tool("jhf2cpp")) + " " + quoted(in) + " " + quoted(out), out);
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
  EXPECT_EQ(psf.status, 0) << psf.errors;
  EXPECT_NE(psf.output.find("0x41, 0x41"), std::string::npos);  // glyph 65 is 'A'
  const ToolRun jhf = jhf2cpp(jhf_font(96));
  EXPECT_EQ(jhf.status, 0) << jhf.errors;
  EXPECT_NE(jhf.output.find("glyphs"), std::string::npos);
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
    EXPECT_FALSE(r.errors.empty()) << font.size();
    EXPECT_TRUE(r.output.empty()) << font.size();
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
    EXPECT_FALSE(r.errors.empty());
    EXPECT_TRUE(r.output.empty());
  }
  const ToolRun missing =
      run(quoted(tool("jhf2cpp")) + " /nonexistent.jhf " + quoted(temp_path("out.cpp")),
          temp_path("out.cpp"));
  EXPECT_NE(missing.status, 0);
  EXPECT_FALSE(missing.errors.empty());
}

}  // namespace
