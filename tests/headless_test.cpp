// The headless backend: virtual clock, pointer script, keys, tones, console, display flags,
// reset, and the PNG of the frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/common/pointer_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace hl = platform::headless;

namespace {

struct HeadlessBackend : ::testing::Test {
  void SetUp() override { hl::reset(); }
  void TearDown() override { hl::reset(); }
};

TEST_F(HeadlessBackend, ClockMovesOnlyWhenTheProgramWaits) {
  EXPECT_EQ(hl::now_ms(), 0u);
  hl::idle(5);
  for (int i = 0; i < 5; ++i) platform::pointer_read();
  platform::key_waiting();
  platform::tone_start(440);
  EXPECT_EQ(hl::now_ms(), 0u);
  platform::wait_ms(40);
  platform::wait_seconds(2);
  platform::wait_ms(-5);
  platform::wait_seconds(-1);
  EXPECT_EQ(hl::now_ms(), 2040u);
  EXPECT_EQ(platform::ms_since_start(), 2040u);
}

TEST_F(HeadlessBackend, CalendarStartsAtItsFixedValueAndFollowsTheClock) {
  EXPECT_EQ(platform::calendar_seconds(), 1000000000);
  platform::wait_ms(999);
  EXPECT_EQ(platform::calendar_seconds(), 1000000000);
  platform::wait_ms(1);
  EXPECT_EQ(platform::calendar_seconds(), 1000000001);
  hl::set_calendar_seconds(77);
  EXPECT_EQ(platform::calendar_seconds(), 77);
  platform::wait_seconds(3);
  EXPECT_EQ(platform::calendar_seconds(), 80);
}

TEST_F(HeadlessBackend, ScriptStepsAreReadInOrderForTheirCounts) {
  hl::script({100, 120, 2, 2});
  hl::click(200, 150, 4);
  hl::idle(1, 30, 40);
  EXPECT_EQ(hl::script_left(), 4u);
  struct Want {
    int x, y;
    unsigned buttons;
  };
  const Want want[] = {{100, 120, 2}, {100, 120, 2}, {200, 150, 4}, {200, 150, 0}, {30, 40, 0}};
  for (const Want& w : want) {
    const platform::PointerState s = platform::pointer_read();
    EXPECT_EQ(s.x, w.x);
    EXPECT_EQ(s.y, w.y);
    EXPECT_EQ(s.buttons, w.buttons);
    EXPECT_FALSE(platform::quit_requested());
  }
  EXPECT_EQ(hl::script_left(), 0u);
  EXPECT_EQ(hl::pointer_reads(), 5u);
}

TEST_F(HeadlessBackend, AUsedUpScriptHoldsTheLastPositionAndRequestsQuit) {
  hl::press(50, 60, 1);
  platform::pointer_read();
  EXPECT_FALSE(platform::quit_requested());
  const platform::PointerState s = platform::pointer_read();
  EXPECT_EQ(s.x, 50);
  EXPECT_EQ(s.y, 60);
  EXPECT_EQ(s.buttons, 0u);
  EXPECT_TRUE(platform::quit_requested());
}

TEST_F(HeadlessBackend, WithoutQuitAtScriptEndOnlyRequestQuitQuits) {
  hl::quit_when_script_ends(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::pointer_read().buttons, 0u);
  EXPECT_FALSE(platform::quit_requested());
  hl::request_quit();
  EXPECT_TRUE(platform::quit_requested());
}

TEST_F(HeadlessBackend, ReadsAreClampedToTheRangeSet) {
  platform::pointer_set_range_x(10, 615);
  platform::pointer_set_range_y(10, 346);
  hl::press(0, 0);
  hl::press(639, 349);
  const platform::PointerState low = platform::pointer_read();
  const platform::PointerState high = platform::pointer_read();
  EXPECT_EQ(low.x, 10);
  EXPECT_EQ(low.y, 10);
  EXPECT_EQ(high.x, 615);
  EXPECT_EQ(high.y, 346);
  EXPECT_EQ(platform::detail::pointer_book().x, 615);  // where the pointer is drawn
}

TEST_F(HeadlessBackend, KeysQueueNowOrWhenTheScriptReachesThem) {
  EXPECT_FALSE(platform::key_waiting());
  EXPECT_EQ(platform::read_key(), 0);
  hl::type_key('a');
  hl::press(1, 1);
  hl::script_key('b');
  hl::script_key('c');
  hl::release(1, 1);
  EXPECT_TRUE(platform::key_waiting());
  EXPECT_EQ(platform::read_key(), 'a');
  EXPECT_FALSE(platform::key_waiting());  // 'b' waits behind the press
  platform::pointer_read();               // the press is used up: 'b' and 'c' are reached
  EXPECT_EQ(hl::pointer_reads(), 1u);     // key steps take no read
  EXPECT_EQ(platform::read_key(), 'b');
  EXPECT_EQ(platform::read_key(), 'c');
  EXPECT_EQ(platform::read_key(), 0);
  EXPECT_EQ(hl::script_left(), 1u);
}

TEST_F(HeadlessBackend, TonesAreLoggedWithTheirVirtualStartTimes) {
  platform::tone_start(523);
  platform::wait_ms(40);
  platform::tone_start(659);
  platform::wait_ms(25);
  platform::tone_stop();
  ASSERT_EQ(hl::tones().size(), 3u);
  EXPECT_EQ(hl::tones()[0].at_ms, 0u);
  EXPECT_EQ(hl::tones()[0].hz, 523);
  EXPECT_EQ(hl::tones()[1].at_ms, 40u);
  EXPECT_EQ(hl::tones()[1].hz, 659);
  EXPECT_EQ(hl::tones()[2].at_ms, 65u);
  EXPECT_EQ(hl::tones()[2].hz, 0);
  hl::clear_tones();
  EXPECT_TRUE(hl::tones().empty());
}

TEST_F(HeadlessBackend, ConsoleTextIsCapturedInOrder) {
  platform::console_write("one\n");
  platform::console_write("two");
  EXPECT_EQ(hl::console(), "one\ntwo");
  hl::clear_console();
  EXPECT_EQ(hl::console(), "");
}

TEST_F(HeadlessBackend, DisplayFollowsItsFlags) {
  EXPECT_TRUE(platform::display_available());
  EXPECT_FALSE(hl::display_is_open());
  EXPECT_TRUE(platform::display_open());
  EXPECT_TRUE(hl::display_is_open());
  platform::display_close();
  EXPECT_FALSE(hl::display_is_open());

  hl::set_display_opens(false);
  EXPECT_TRUE(platform::display_available());
  EXPECT_FALSE(platform::display_open());
  EXPECT_FALSE(hl::display_is_open());

  hl::set_display_available(false);
  hl::set_display_opens(true);
  EXPECT_FALSE(platform::display_available());
  EXPECT_FALSE(platform::display_open());

  EXPECT_TRUE(platform::pointer_available());
  hl::set_mouse_available(false);
  EXPECT_FALSE(platform::pointer_available());
}

TEST_F(HeadlessBackend, FrameChangedMarksTheFrameDirty) {
  EXPECT_FALSE(platform::frame().dirty);
  platform::frame_changed();
  EXPECT_TRUE(platform::frame().dirty);
}

TEST_F(HeadlessBackend, ResetGivesAFreshMachine) {
  hl::set_display_available(false);
  hl::set_display_opens(false);
  hl::set_mouse_available(false);
  hl::set_calendar_seconds(5);
  hl::quit_when_script_ends(false);
  hl::idle(3);
  hl::type_key('k');
  hl::request_quit();
  platform::pointer_read();
  platform::wait_ms(10);
  platform::tone_start(100);
  platform::console_write("x");
  platform::frame().pixels[7][9] = 12;
  platform::frame().palette[3] = 40;
  platform::frame_changed();
  platform::pointer_set_range_x(100, 200);
  platform::pointer_show();

  hl::reset();
  EXPECT_TRUE(platform::display_available());
  EXPECT_TRUE(platform::pointer_available());
  EXPECT_TRUE(platform::display_open());
  EXPECT_FALSE(platform::quit_requested());
  EXPECT_EQ(hl::now_ms(), 0u);
  EXPECT_EQ(platform::calendar_seconds(), 1000000000);
  EXPECT_EQ(hl::script_left(), 0u);
  EXPECT_EQ(hl::pointer_reads(), 0u);
  EXPECT_FALSE(platform::key_waiting());
  EXPECT_TRUE(hl::tones().empty());
  EXPECT_EQ(hl::console(), "");
  EXPECT_EQ(platform::frame().pixels[7][9], 0);
  EXPECT_EQ(platform::frame().palette[3], 0);
  EXPECT_FALSE(platform::frame().dirty);
  EXPECT_FALSE(platform::pointer_visible());
  hl::press(5, 5);
  EXPECT_EQ(platform::pointer_read().x, 5);  // the range is the whole screen again
  platform::pointer_read();
  EXPECT_TRUE(platform::quit_requested());  // quit at script end is on again
}

// ---- PNG ----

uint32_t be32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
  return v;
}

uint32_t reference_crc(const std::string& s, size_t at, size_t len) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = at; i < at + len; ++i) {
    crc ^= static_cast<uint8_t>(s[i]);
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

struct Decoded {
  uint32_t width = 0, height = 0;
  std::string raw;  // the inflated scanlines
};

// Reads an 8-bit RGB PNG whose image data is in stored deflate blocks, checking every CRC and
// the Adler-32 of the data.
Decoded decode_stored_png(const std::string& file) {
  Decoded d;
  EXPECT_EQ(file.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string zlib;
  size_t at = 8;
  while (at + 12 <= file.size()) {
    const uint32_t len = be32(file, at);
    const std::string type = file.substr(at + 4, 4);
    EXPECT_EQ(be32(file, at + 8 + len), reference_crc(file, at + 4, len + 4)) << type;
    if (type == "IHDR") {
      d.width = be32(file, at + 8);
      d.height = be32(file, at + 12);
      EXPECT_EQ(file.substr(at + 16, 5), std::string("\x08\x02\x00\x00\x00", 5));
    }
    if (type == "IDAT") zlib += file.substr(at + 8, len);
    at += 12 + len;
  }
  EXPECT_EQ(at, file.size());
  size_t z = 2;
  bool last = false;
  while (!last && z + 5 <= zlib.size()) {
    last = zlib[z] & 1;
    EXPECT_EQ((zlib[z] >> 1) & 3, 0) << "stored block expected";
    const unsigned len = static_cast<uint8_t>(zlib[z + 1]) | static_cast<uint8_t>(zlib[z + 2]) << 8;
    const unsigned nlen = static_cast<uint8_t>(zlib[z + 3]) | static_cast<uint8_t>(zlib[z + 4])
                                                                  << 8;
    EXPECT_EQ(len ^ 0xFFFFu, nlen);
    d.raw += zlib.substr(z + 5, len);
    z += 5 + len;
  }
  uint32_t a = 1, b = 0;
  for (char c : d.raw) {
    a = (a + static_cast<uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(be32(zlib, z), (b << 16) | a);
  return d;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string rgb_at(const Decoded& d, int x, int y) {
  const size_t at = static_cast<size_t>(y) * (1 + 3 * d.width) + 1 + 3 * x;
  return d.raw.substr(at, 3);
}

std::string rgb(uint8_t r, uint8_t g, uint8_t b) {
  return std::string{static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
}

std::string temp_png(const char* name) {
  return ::testing::TempDir() + name;
}

TEST_F(HeadlessBackend, PngShowsTheFrameThroughThePalette) {
  platform::Frame& f = platform::frame();
  f.palette[0] = 0;
  f.palette[5] = 20;  // red 2/3 + green 1/3: brown AA5500
  f.palette[7] = 63;  // white
  f.pixels[0][0] = 5;
  f.pixels[349][639] = 7;
  f.pixels[200][321] = 5;
  const std::string path = temp_png("headless_frame.png");
  ASSERT_TRUE(hl::write_png(path.c_str()));
  const Decoded d = decode_stored_png(read_file(path));
  EXPECT_EQ(d.width, 640u);
  EXPECT_EQ(d.height, 350u);
  ASSERT_EQ(d.raw.size(), 350u * (1 + 3 * 640));
  EXPECT_EQ(rgb_at(d, 0, 0), rgb(0xAA, 0x55, 0x00));
  EXPECT_EQ(rgb_at(d, 639, 349), rgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(rgb_at(d, 321, 200), rgb(0xAA, 0x55, 0x00));
  EXPECT_EQ(rgb_at(d, 320, 200), rgb(0, 0, 0));
  std::remove(path.c_str());
}

TEST_F(HeadlessBackend, PngComposesThePointerOnlyWhenAskedAndShown) {
  platform::Frame& f = platform::frame();
  f.palette[15] = 63;
  uint16_t masks[32] = {};
  masks[16] = 0x8000;  // top-left pixel of the block white, the rest black
  platform::pointer_set_shape(0, 0, masks);
  hl::press(100, 50);
  platform::pointer_read();
  const std::string path = temp_png("headless_pointer.png");
  platform::pointer_show();
  ASSERT_TRUE(hl::write_png(path.c_str(), true));
  EXPECT_EQ(rgb_at(decode_stored_png(read_file(path)), 100, 50), rgb(0xFF, 0xFF, 0xFF));
  ASSERT_TRUE(hl::write_png(path.c_str(), false));
  EXPECT_EQ(rgb_at(decode_stored_png(read_file(path)), 100, 50), rgb(0, 0, 0));
  platform::pointer_hide();
  ASSERT_TRUE(hl::write_png(path.c_str(), true));
  EXPECT_EQ(rgb_at(decode_stored_png(read_file(path)), 100, 50), rgb(0, 0, 0));
  EXPECT_EQ(platform::frame().pixels[50][100], 0);  // the frame itself is never drawn on
  std::remove(path.c_str());
}

TEST_F(HeadlessBackend, PngReadsBackWithImageMagick) {
  if (std::system("command -v convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "no convert";
  platform::Frame& f = platform::frame();
  f.palette[9] = 57;  // light blue: 5555FF
  f.pixels[123][456] = 9;
  const std::string png = temp_png("headless_magick.png");
  const std::string txt = temp_png("headless_magick.txt");
  ASSERT_TRUE(hl::write_png(png.c_str()));
  const std::string command = "convert '" + png + "' -crop 1x1+456+123 txt:- > '" + txt + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(read_file(txt).find("#5555FF"), std::string::npos) << read_file(txt);
  const std::string size_command = "identify -format %wx%h '" + png + "' > '" + txt + "'";
  ASSERT_EQ(std::system(size_command.c_str()), 0);
  EXPECT_EQ(read_file(txt), "640x350");
  std::remove(png.c_str());
  std::remove(txt.c_str());
}

TEST_F(HeadlessBackend, PngFailsOnAnUnwritablePath) {
  EXPECT_FALSE(hl::write_png("/nonexistent-dir/x.png"));
}

}  // namespace
