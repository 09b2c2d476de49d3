// The desktop backend's arithmetic that needs no SDL (platform/common): where the frame goes in
// the window and how a window position maps back to a frame pixel, the settings read from the
// environment, and the speaker's square wave placed in the sample stream at the time of each
// tone change.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/display_settings.h"
#include "platform/common/key_queue.h"
#include "platform/common/pointer_state.h"
#include "platform/common/square_wave.h"
#include "platform/common/tone_queue.h"
#include "platform/common/tone_timeline.h"
#include "platform/common/viewport.h"
#include "platform/platform.h"

namespace {

using platform::Rect;
using platform::SCREEN_H;
using platform::SCREEN_W;

std::array<int, 4> box(const Rect& r) {
  return {r.x, r.y, r.w, r.h};
}

// ---- the viewport -------------------------------------------------------------------------

struct ViewportCase {
  const char* what;
  int out_w, out_h;
  bool square_pixels;
  Rect expected;
};

TEST(Viewport, WhereTheFrameGoesInTheWindow) {
  const ViewportCase cases[] = {
      {"4:3, wide window: bars left and right", 1200, 600, false, {200, 0, 800, 600}},
      {"4:3, tall window: bars above and below", 800, 800, false, {0, 100, 800, 600}},
      {"4:3, exactly 4:3: no bars", 640, 480, false, {0, 0, 640, 480}},
      {"4:3, a full-HD screen", 1920, 1080, false, {240, 0, 1440, 1080}},
      {"4:3, odd bar width: the extra pixel on the right", 1366, 768, false, {171, 0, 1024, 768}},
      {"4:3, a portrait screen", 1080, 1920, false, {0, 555, 1080, 810}},
      {"square, 1x", 640, 350, true, {0, 0, 640, 350}},
      {"square, 2x", 1280, 700, true, {0, 0, 1280, 700}},
      {"square, room left over: centred, still 2x", 1300, 800, true, {10, 50, 1280, 700}},
      {"square, 3x", 1920, 1080, true, {0, 15, 1920, 1050}},
      {"square, one pixel short of 4x wide: 3x", 2559, 1400, true, {319, 175, 1920, 1050}},
      {"square, 8x", 5120, 2800, true, {0, 0, 5120, 2800}},
      {"square, not even 1x fits: the largest 640:350 picture", 320, 175, true, {0, 0, 320, 175}},
      {"square, not even 1x fits, a square window", 500, 500, true, {0, 113, 500, 273}},
  };
  for (const ViewportCase& c : cases) {
    EXPECT_EQ(box(platform::frame_viewport(c.out_w, c.out_h, c.square_pixels)), box(c.expected))
        << c.what << ": " << c.out_w << "x" << c.out_h;
  }
}

// For any window: inside it, as large as fits (touching two opposite edges), 4:3 to the pixel,
// and centred (the two bars differ by at most a pixel).
TEST(Viewport, FourThreePictureFitsEveryWindowSize) {
  for (int out_w = 1; out_w <= 2600; out_w += 37) {
    for (int out_h = 1; out_h <= 1700; out_h += 29) {
      const Rect v = platform::frame_viewport(out_w, out_h, false);
      SCOPED_TRACE(std::to_string(out_w) + "x" + std::to_string(out_h));
      ASSERT_GE(v.x, 0);
      ASSERT_GE(v.y, 0);
      ASSERT_LE(v.x + v.w, out_w);
      ASSERT_LE(v.y + v.h, out_h);
      ASSERT_TRUE(v.w == out_w || v.h == out_h);
      ASSERT_LE(std::abs(3 * v.w - 4 * v.h), 3);  // w within a pixel of 4h/3, or h of 3w/4
      ASSERT_LE(std::abs((out_w - v.x - v.w) - v.x), 1);
      ASSERT_LE(std::abs((out_h - v.y - v.h) - v.y), 1);
    }
  }
}

// The window DROPLINE_SCALE=N opens shows the frame at exactly N times, with no linear step.
TEST(Viewport, ScaledWindowShowsExactlyNTimes) {
  for (int n = 1; n <= 8; ++n) {
    const Rect v = platform::frame_viewport(SCREEN_W * n, SCREEN_H * n, true);
    EXPECT_EQ(box(v), box(Rect{0, 0, SCREEN_W * n, SCREEN_H * n})) << n;
    EXPECT_TRUE(platform::is_whole_multiple(v)) << n;
  }
}

TEST(Viewport, WholeMultipleOnlyWhenBothSidesScaleAlike) {
  EXPECT_TRUE(platform::is_whole_multiple({0, 15, 1920, 1050}));
  EXPECT_FALSE(platform::is_whole_multiple({0, 0, 800, 600}));   // the 4:3 picture
  EXPECT_FALSE(platform::is_whole_multiple({0, 0, 1280, 350}));  // 2x wide, 1x tall
  EXPECT_FALSE(platform::is_whole_multiple({0, 0, 640, 700}));
}

struct SharpCase {
  int w, h, max_w, max_h;
  int k;
};

TEST(Viewport, SharpFactorIsTheSmallestMultipleCoveringThePicture) {
  const SharpCase cases[] = {
      {800, 600, 0, 0, 2},                               // 600 / 350 = 1.7
      {640, 480, 0, 0, 2},                               // 480 / 350 = 1.4
      {1440, 1080, 0, 0, 4},                             // 1080 / 350 = 3.1: the height decides
      {2400, 1800, 0, 0, 6},                             // 1800 / 350 = 5.1
      {1280, 700, 0, 0, 2},                              // exactly 2x
      {1281, 700, 0, 0, 3},                              // one pixel wider than 2x
      {640, 350, 0, 0, 1},         {320, 240, 0, 0, 1},  // smaller than the frame: never below 1
      {1440, 1080, 2048, 2048, 3},  // the texture limit: 3 x 640 fits in 2048, 4 x 640 not
      {1440, 1080, 4096, 1024, 2},  // 2 x 350 fits in 1024, 3 x 350 not
      {800, 600, 512, 512, 1},      // not even 1x fits the limit: still 1
  };
  for (const SharpCase& c : cases) {
    EXPECT_EQ(platform::sharp_factor({0, 0, c.w, c.h}, c.max_w, c.max_h), c.k)
        << c.w << "x" << c.h << " limit " << c.max_w << "x" << c.max_h;
  }
}

TEST(Viewport, SharpFactorCoversEveryFourThreePicture) {
  for (int out_h = 200; out_h <= 2200; out_h += 13) {
    const Rect v = platform::frame_viewport(out_h * 2, out_h, false);
    const int k = platform::sharp_factor(v, 0, 0);
    ASSERT_TRUE(SCREEN_W * k >= v.w && SCREEN_H * k >= v.h) << out_h;
    if (k > 1) {
      ASSERT_FALSE(SCREEN_W * (k - 1) >= v.w && SCREEN_H * (k - 1) >= v.h) << out_h;
    }
  }
}

// An output pixel, by its centre, as the pointer code asks.
platform::Point frame_at(const Rect& v, int out_x, int out_y) {
  return platform::output_to_frame(v, out_x + 0.5, out_y + 0.5);
}

std::array<int, 2> xy(platform::Point p) {
  return {p.x, p.y};
}

TEST(Viewport, CornersAndCentreMapToTheFrame) {
  const Rect viewports[] = {
      platform::frame_viewport(1200, 600, false),  // 4:3 with bars at the sides
      platform::frame_viewport(800, 800, false),   // 4:3 with bars above and below
      platform::frame_viewport(1300, 800, true),   // square pixels, 2x, centred
  };
  for (const Rect& v : viewports) {
    SCOPED_TRACE(testing::PrintToString(box(v)));
    const int right = v.x + v.w - 1, bottom = v.y + v.h - 1;
    EXPECT_EQ(xy(frame_at(v, v.x, v.y)), (std::array<int, 2>{0, 0}));
    EXPECT_EQ(xy(frame_at(v, right, v.y)), (std::array<int, 2>{SCREEN_W - 1, 0}));
    EXPECT_EQ(xy(frame_at(v, v.x, bottom)), (std::array<int, 2>{0, SCREEN_H - 1}));
    EXPECT_EQ(xy(frame_at(v, right, bottom)), (std::array<int, 2>{SCREEN_W - 1, SCREEN_H - 1}));
    EXPECT_EQ(xy(platform::output_to_frame(v, v.x + v.w / 2.0, v.y + v.h / 2.0)),
              (std::array<int, 2>{SCREEN_W / 2, SCREEN_H / 2}));
    // In the bars: outside the frame, for the caller to clamp.
    EXPECT_EQ(xy(frame_at(v, v.x - 1, v.y - 1)), (std::array<int, 2>{-1, -1}));
    EXPECT_EQ(xy(frame_at(v, right + 1, bottom + 1)), (std::array<int, 2>{SCREEN_W, SCREEN_H}));
  }
}

// Drawing and pointing agree: the output pixels showing frame pixel p all map back to p, and
// every frame pixel can be pointed at, in order, across the whole picture.
TEST(Viewport, EveryOutputPixelMapsToTheFramePixelItShows) {
  const Rect viewports[] = {
      platform::frame_viewport(1200, 600, false),
      platform::frame_viewport(1366, 768, false),
      platform::frame_viewport(800, 800, false),
  };
  for (const Rect& v : viewports) {
    SCOPED_TRACE(testing::PrintToString(box(v)));
    int last = -1;
    for (int x = v.x; x < v.x + v.w; ++x) {
      const int fx = frame_at(v, x, v.y).x;
      ASSERT_TRUE(fx == last || fx == last + 1) << "output column " << x << " -> " << fx;
      last = fx;
    }
    EXPECT_EQ(last, SCREEN_W - 1);
    last = -1;
    for (int y = v.y; y < v.y + v.h; ++y) {
      const int fy = frame_at(v, v.x, y).y;
      ASSERT_TRUE(fy == last || fy == last + 1) << "output row " << y << " -> " << fy;
      last = fy;
    }
    EXPECT_EQ(last, SCREEN_H - 1);
    // The output pixel under the centre of a frame pixel maps back to that frame pixel.
    for (int fx : {0, 1, 100, 319, 320, 638, 639}) {
      for (int fy : {0, 1, 174, 175, 348, 349}) {
        const double ox = v.x + (fx + 0.5) * v.w / SCREEN_W;
        const double oy = v.y + (fy + 0.5) * v.h / SCREEN_H;
        EXPECT_EQ(xy(frame_at(v, static_cast<int>(ox), static_cast<int>(oy))),
                  (std::array<int, 2>{fx, fy}));
      }
    }
  }
}

TEST(Viewport, SquarePixelsMapNOutputPixelsToEachFramePixel) {
  const int n = 3;
  const Rect v = platform::frame_viewport(2000, 1200, true);
  ASSERT_EQ(box(v), box(Rect{40, 75, SCREEN_W * n, SCREEN_H * n}));
  for (int fx : {0, 1, 320, 639}) {
    for (int j = 0; j < n; ++j) {
      const int fy = fx % SCREEN_H;
      EXPECT_EQ(xy(frame_at(v, v.x + fx * n + j, v.y + fy * n + j)), (std::array<int, 2>{fx, fy}));
    }
  }
}

// ---- the pointer beside the picture -------------------------------------------------------

// The output pixels just outside each edge of a letterboxed picture are off it, those on its
// edge are on it, in both kinds of bars.
TEST(PointerOffPicture, OnlyThePictureIsInsideTheFrame) {
  const Rect viewports[] = {
      platform::frame_viewport(1600, 600, false),   // bars left and right
      platform::frame_viewport(600, 1000, false),   // bars above and below
      platform::frame_viewport(1920, 1080, false),  // full screen on a 16:9 desktop
      platform::frame_viewport(1300, 800, true),    // square pixels: bars all round
  };
  for (const Rect& v : viewports) {
    SCOPED_TRACE(testing::PrintToString(box(v)));
    const int right = v.x + v.w - 1, bottom = v.y + v.h - 1, mid_x = v.x + v.w / 2,
              mid_y = v.y + v.h / 2;
    const struct {
      int x, y;
      bool inside;
    } cases[] = {
        {v.x, mid_y, true},         {right, mid_y, true},      {mid_x, v.y, true},
        {mid_x, bottom, true},      {v.x, bottom, true},       {right, v.y, true},
        {v.x - 1, mid_y, false},    {right + 1, mid_y, false}, {mid_x, v.y - 1, false},
        {mid_x, bottom + 1, false}, {-5, -5, false},           {right + 300, bottom + 300, false},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(platform::frame_contains(platform::output_to_frame(v, c.x + 0.5, c.y + 0.5)),
                c.inside)
          << c.x << "," << c.y;
    }
  }
}

// The shared pointer bookkeeping with a white 16 x 16 block for a hand, hot spot at its top
// left; put back to a reset pointer afterwards.
class PointerOffPictureTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::pointer_reset();
    uint16_t masks[32];
    for (int i = 0; i < 16; ++i) masks[i] = 0, masks[16 + i] = 0xFFFF;
    platform::pointer_set_shape(0, 0, masks);
    platform::pointer_show();
    std::memset(platform::frame().pixels, 1, sizeof platform::frame().pixels);
  }
  void TearDown() override { platform::pointer_reset(); }
  int white_pixels() {
    static uint8_t shown[SCREEN_H][SCREEN_W];
    platform::compose_pointer(shown, platform::frame());
    int n = 0;
    for (const auto& row : shown) n += static_cast<int>(std::count(row, row + SCREEN_W, 15));
    return n;
  }
};

TEST_F(PointerOffPictureTest, InABarThePositionIsClampedButButtonsAndHandAreNot) {
  const struct {
    platform::Point at, clamped;
  } bars[] = {{{700, 340}, {639, 340}},  // right bar at the button row: QUIT's row
              {{-40, 150}, {0, 150}},    // left bar beside column 0
              {{610, 360}, {610, 349}},  // below the picture under QUIT
              {{190, -3}, {190, 0}}};    // above a column
  for (const auto& bar : bars) {
    SCOPED_TRACE(std::to_string(bar.at.x) + "," + std::to_string(bar.at.y));
    namespace d = platform::detail;
    EXPECT_FALSE(d::pointer_track({300, 200}));  // on the picture, as after a reset
    EXPECT_EQ(d::pointer_buttons(1), 1u);
    EXPECT_EQ(white_pixels(), 256);
    EXPECT_TRUE(d::pointer_track(bar.at));
    EXPECT_EQ(xy({d::pointer_book().x, d::pointer_book().y}), xy(bar.clamped));
    EXPECT_EQ(d::pointer_buttons(1 | 2 | 4), 0u);
    EXPECT_EQ(white_pixels(), 0);
    EXPECT_TRUE(d::pointer_track({bar.clamped.x, bar.clamped.y}));  // onto the edge: counts
    EXPECT_EQ(d::pointer_buttons(2), 2u);
  }
}

TEST_F(PointerOffPictureTest, LeavingTheWindowIsLeavingThePicture) {
  platform::detail::pointer_track({320, 175});
  platform::detail::pointer_left();
  EXPECT_EQ(platform::detail::pointer_buttons(1), 0u);
  EXPECT_EQ(white_pixels(), 0);
  platform::pointer_reset();  // a reset does not leave the pointer lost
  EXPECT_EQ(platform::detail::pointer_buttons(1), 1u);
}

// ---- the settings -------------------------------------------------------------------------

TEST(DisplaySettings, ScaleIsAWholeNumberFromOneToEight) {
  struct Case {
    const char* text;
    int scale;  // 0: not a scale
  };
  const Case cases[] = {
      {"1", 1},  {"2", 2},   {"8", 8},   {"02", 2},  // good values
      {"0", 0},  {"9", 0},   {"10", 0},  {"2x", 0},  {"x2", 0},
      {"", 0},   {" 2", 0},  {"2 ", 0},  {"-1", 0},  {"-2", 0},
      {"+2", 0}, {"2.0", 0}, {"1.5", 0}, {"abc", 0}, {"99999999999999999999", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::parse_scale(c.text).value_or(0), c.scale) << '"' << c.text << '"';
  }
}

TEST(DisplaySettings, SwitchTakesOneZeroTrueFalseYesNo) {
  struct Case {
    const char* text;
    std::optional<bool> on;
  };
  const Case cases[] = {
      {"1", true},      {"true", true}, {"yes", true}, {"TRUE", true}, {"Yes", true}, {"0", false},
      {"false", false}, {"no", false},  {"No", false}, {"", {}},       {"2", {}},     {"on", {}},
      {"y", {}},        {"yess", {}},   {" 1", {}},    {"1 ", {}},     {"truex", {}}, {"-1", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::parse_switch(c.text), c.on) << '"' << c.text << '"';
}

// Every value not understood keeps the default and gives one line that names the variable and
// what it takes; unset and empty values are silent.
TEST(DisplaySettings, ValuesNotUnderstoodAreNamedOnce) {
  for (const char* scale : {"0", "-1", "abc", "1.5", "9"}) {
    const platform::Settings s = platform::settings_from(nullptr, scale, nullptr);
    EXPECT_EQ(s.scale, 0) << scale;
    ASSERT_EQ(s.notes.size(), 1u) << scale;
    EXPECT_NE(s.notes[0].find(std::string("DROPLINE_SCALE=\"") + scale + "\""), std::string::npos)
        << s.notes[0];
    EXPECT_NE(s.notes[0].find("from 1 to 8"), std::string::npos) << s.notes[0];
  }
  for (const char* full : {"2", "on", "maybe"}) {
    const platform::Settings s = platform::settings_from(full, nullptr, nullptr);
    EXPECT_FALSE(s.fullscreen) << full;
    ASSERT_EQ(s.notes.size(), 1u) << full;
    EXPECT_NE(s.notes[0].find("DROPLINE_FULLSCREEN"), std::string::npos) << s.notes[0];
    EXPECT_NE(s.notes[0].find("1, 0, true, false, yes or no"), std::string::npos) << s.notes[0];
  }
  const platform::Settings both = platform::settings_from("x", "x", "x");
  EXPECT_EQ(both.notes.size(), 3u);
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    const platform::Settings s = platform::settings_from(unset, unset, unset);
    EXPECT_TRUE(s.notes.empty());
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.scale, 0);
  }
  const platform::Settings good = platform::settings_from("yes", "3", "1");
  EXPECT_TRUE(good.notes.empty());
  EXPECT_TRUE(good.fullscreen && good.trace_startup);
  EXPECT_EQ(good.scale, 3);
}

// A value is shown as the search tool shows its input: a newline cannot split the note, an
// escape sequence cannot reach the terminal, and a long value is cut short.
TEST(DisplaySettings, NotesShowValuesSafely) {
  struct Case {
    std::string value;
    std::string shown;
  };
  const Case cases[] = {
      {"2\nDROPLINE: forged", "DROPLINE_SCALE=\"2\\x0ADROPLINE: forged\""},
      {"\x1b[31mred", "DROPLINE_SCALE=\"\\x1B[31mred\""},
      {"a\\b", "DROPLINE_SCALE=\"a\\\\b\""},
      {std::string(10000, '9'), "DROPLINE_SCALE=\"" + std::string(40, '9') + "...\""},
  };
  for (const Case& c : cases) {
    const platform::Settings s = platform::settings_from(nullptr, c.value.c_str(), nullptr);
    ASSERT_EQ(s.notes.size(), 1u);
    EXPECT_EQ(s.notes[0].rfind(c.shown, 0), 0u) << s.notes[0];
    EXPECT_LT(s.notes[0].size(), 200u);
    for (const char ch : s.notes[0]) EXPECT_TRUE(ch >= 0x20 && ch <= 0x7E) << s.notes[0];
  }
}

// A scale whose window would not fit the desktop is lowered to the largest that fits, with a
// line saying so.
TEST(DisplaySettings, ScaleIsLoweredToWhatFitsTheDesktop) {
  struct Case {
    int scale, usable_w, usable_h;
    int result;
  };
  const Case cases[] = {
      {4, 1920, 1050, 3},  // 2560 x 1400 on a full-HD desktop without its panel
      {4, 1920, 1080, 3}, {3, 1920, 1050, 3}, {3, 1919, 1050, 2}, {3, 1920, 1049, 2},
      {8, 5120, 2800, 8}, {8, 3840, 2160, 6}, {2, 1280, 700, 2},  {1, 640, 350, 1},
      {1, 639, 350, 0},   {2, 600, 400, 0},  // not even 1x fits: the fitted window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scale) + " on " + std::to_string(c.usable_w) + "x" +
                 std::to_string(c.usable_h));
    std::vector<std::string> notes;
    EXPECT_EQ(platform::scale_for_desktop(c.scale, c.usable_w, c.usable_h, notes), c.result);
    if (c.result == c.scale) {
      EXPECT_TRUE(notes.empty());
    } else {
      ASSERT_EQ(notes.size(), 1u);
      EXPECT_EQ(notes[0].rfind("DROPLINE_SCALE=" + std::to_string(c.scale), 0), 0u) << notes[0];
    }
  }
  std::vector<std::string> notes;
  EXPECT_EQ(platform::scale_for_desktop(0, 100, 100, notes), 0);  // fitted: nothing to lower
  EXPECT_TRUE(notes.empty());
}

TEST(Viewport, TextureFitsWithinTheLargestDisplay) {
  const struct {
    int w, h, max_w, max_h;
    std::array<int, 2> size;
  } cases[] = {
      {800, 600, 1920, 1080, {800, 600}},        // fits: unchanged
      {1440, 1080, 1920, 1080, {1440, 1080}},    // full screen: exactly fits
      {1440, 1080, 0, 0, {1440, 1080}},          // no limit known
      {32767, 24575, 1920, 1080, {1440, 1080}},  // a 32767 x 32767 window: the height decides
      {8000, 6000, 1920, 1400, {1866, 1400}},
      {8000, 6000, 1600, 1400, {1600, 1200}},  // the width decides
      {3000, 1000, 1920, 0, {1920, 640}},
  };
  for (const auto& c : cases) {
    const Rect r = platform::fit_within(c.w, c.h, c.max_w, c.max_h);
    EXPECT_EQ((std::array<int, 2>{r.w, r.h}), c.size) << c.w << "x" << c.h;
  }
}

// Sets the backend's variables for one test and puts back what was there.
class DisplaySettingsEnv : public testing::Test {
 protected:
  static constexpr const char* NAMES[] = {"DROPLINE_SCALE", "DROPLINE_FULLSCREEN",
                                          "DROPLINE_TRACE_STARTUP"};
  void SetUp() override {
    for (const char* name : NAMES) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        setenv(NAMES[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(NAMES[i]);
      }
    }
  }
  static void set_or_unset(const char* name, std::optional<const char*> value) {
    if (value) {
      setenv(name, *value, 1);
    } else {
      unsetenv(name);
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(DisplaySettingsEnv, ScaleAndFullScreenComeFromTheEnvironment) {
  struct Case {
    std::optional<const char*> scale, fullscreen;  // nullopt: the variable is unset
    int expected_scale;
    bool expected_fullscreen;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, 0, false},  // a fitted window
      {"3", "1", 3, true},
      {"8", std::nullopt, 8, false},
      {std::nullopt, "1", 0, true},
  };
  for (const Case& c : cases) {
    set_or_unset("DROPLINE_SCALE", c.scale);
    set_or_unset("DROPLINE_FULLSCREEN", c.fullscreen);
    const platform::Settings s = platform::read_settings();
    EXPECT_EQ(s.scale, c.expected_scale) << c.scale.value_or("(unset)");
    EXPECT_EQ(s.fullscreen, c.expected_fullscreen) << c.fullscreen.value_or("(unset)");
  }
}

TEST_F(DisplaySettingsEnv, BadValuesAreIgnored) {
  for (const char* scale : {"0", "9", "2x", ""}) {
    for (const char* full : {"0", "", "2"}) {
      setenv("DROPLINE_SCALE", scale, 1);
      setenv("DROPLINE_FULLSCREEN", full, 1);
      const platform::Settings s = platform::read_settings();
      EXPECT_EQ(s.scale, 0) << '"' << scale << '"';
      EXPECT_FALSE(s.fullscreen) << '"' << full << '"';
    }
  }
}

TEST_F(DisplaySettingsEnv, ReadsTheVariables) {
  setenv("DROPLINE_SCALE", "3", 1);
  setenv("DROPLINE_FULLSCREEN", "yes", 1);
  setenv("DROPLINE_TRACE_STARTUP", "1", 1);
  const platform::Settings s = platform::read_settings();
  EXPECT_TRUE(s.fullscreen);
  EXPECT_TRUE(s.trace_startup);
  EXPECT_EQ(s.scale, 3);
  EXPECT_TRUE(s.notes.empty());
  setenv("DROPLINE_SCALE", "abc", 1);
  EXPECT_EQ(platform::read_settings().notes.size(), 1u);
}

// ---- the square wave ----------------------------------------------------------------------

constexpr int RATE = 48000;
constexpr int BUFFER = 480;  // 10 ms, as the device asks for samples

// A second of the wave, rendered a device buffer at a time.
std::vector<int16_t> one_second(int hz) {
  platform::SquareWave wave;
  wave.hz = hz;
  std::vector<int16_t> out(RATE);
  for (int at = 0; at < RATE; at += BUFFER) {
    platform::square_wave_render(wave, out.data() + at, BUFFER, RATE);
  }
  return out;
}

int sign_changes(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i] > 0) != (s[i - 1] > 0);
  return n;
}

TEST(SquareWave, PitchWithinOnePercent) {
  for (int hz : {110, 262, 440, 1000, 1397, 2093, 4186}) {
    const std::vector<int16_t> s = one_second(hz);
    const double measured = sign_changes(s) / 2.0;  // two edges a period
    EXPECT_NEAR(measured, hz, hz * 0.01) << hz;
  }
}

TEST(SquareWave, AQuarterOfFullScaleHalfHighHalfLow) {
  const std::vector<int16_t> s = one_second(440);
  const int16_t high = *std::max_element(s.begin(), s.end());
  const int16_t low = *std::min_element(s.begin(), s.end());
  EXPECT_NEAR(high / 32768.0, 0.25, 0.02);
  EXPECT_EQ(low, -high);
  int highs = 0;
  for (int16_t v : s) {
    ASSERT_TRUE(v == high || v == low) << v;  // a square wave: no other levels
    highs += v == high;
  }
  EXPECT_NEAR(highs, RATE / 2, RATE / 100);
}

TEST(SquareWave, NoPitchIsSilence) {
  platform::SquareWave wave;
  std::vector<int16_t> out(BUFFER, 123);
  platform::square_wave_render(wave, out.data(), BUFFER, RATE);
  EXPECT_EQ(std::count(out.begin(), out.end(), 0), BUFFER);
}

// ---- the tone queue -----------------------------------------------------------------------

TEST(ToneQueue, HandsOverChangesInOrderOnlyOnceTheirTimeIsReached) {
  platform::ToneQueue q;
  EXPECT_TRUE(platform::tone_queue_empty(q));
  for (uint64_t at : {10, 20, 30, 40}) {
    platform::tone_queue_push(q, {at, static_cast<int>(at) * 10});
  }
  platform::ToneChange out[8];
  ASSERT_EQ(platform::tone_queue_take_before(q, 30, out, 8), 2);  // 30 is not before 30
  EXPECT_EQ(out[0].at, 10u);
  EXPECT_EQ(out[0].hz, 100);
  EXPECT_EQ(out[1].at, 20u);
  EXPECT_EQ(platform::tone_queue_take_before(q, 30, out, 8), 0);
  ASSERT_EQ(platform::tone_queue_take_before(q, 100, out, 1), 1);  // at most max
  EXPECT_EQ(out[0].at, 30u);
  EXPECT_FALSE(platform::tone_queue_empty(q));
  platform::tone_queue_clear(q);
  EXPECT_TRUE(platform::tone_queue_empty(q));
  EXPECT_EQ(platform::tone_queue_take_before(q, 100, out, 8), 0);
}

// A stalled device must not lose the program's latest tone: the oldest changes go instead.
TEST(ToneQueue, WhenFullTheLatestChangesSurvive) {
  platform::ToneQueue q;
  const int pushed = platform::TONE_QUEUE_SIZE + 44;
  for (int i = 1; i <= pushed; ++i) {
    platform::tone_queue_push(q, {static_cast<uint64_t>(i), i});
  }
  std::vector<platform::ToneChange> out(pushed);
  const int n = platform::tone_queue_take_before(q, UINT64_MAX, out.data(), pushed);
  ASSERT_EQ(n, platform::TONE_QUEUE_SIZE);
  for (int i = 0; i < n; ++i) EXPECT_EQ(out[i].hz, pushed - n + 1 + i);
}

// The program puts changes in while the audio thread takes them out, neither waiting for the
// other, the taker often slower than the putter: every change taken is whole (its pitch
// belongs to its time), they come in order, none twice, and the last one always arrives.
TEST(ToneQueue, PutAndTakenAtOnceChangesArriveWholeInOrderAndTheLastOneArrives) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  GTEST_SKIP() << "the browser build has one thread (its speaker takes changes in its worklet)";
#endif
  platform::ToneQueue q;
  constexpr uint64_t COUNT = 200'000;
  std::thread putter([&q] {
    for (uint64_t at = 1; at <= COUNT; ++at) {
      platform::tone_queue_push(q, {at, static_cast<int>(at % 1000)});
    }
  });
  uint64_t last = 0;
  bool whole = true, in_order = true;
  platform::ToneChange out[64];
  while (last < COUNT) {
    const int n = platform::tone_queue_take_before(q, UINT64_MAX, out, 64);
    for (int i = 0; i < n; ++i) {
      whole = whole && out[i].hz == static_cast<int>(out[i].at % 1000);
      in_order = in_order && out[i].at > last;
      last = out[i].at;
    }
  }
  putter.join();
  EXPECT_TRUE(whole);
  EXPECT_TRUE(in_order);
  EXPECT_EQ(last, COUNT);
  EXPECT_TRUE(platform::tone_queue_empty(q));
}

// ---- tones in the sample stream -----------------------------------------------------------

constexpr uint64_t CLOCK = 1'000'000'000;  // counts a second: nanoseconds
constexpr uint64_t MS = CLOCK / 1000;
constexpr uint64_t LATENCY_MS = 30;  // as the backend opens the device
constexpr uint64_t T0 = 5'000 * MS;  // clock time of the first callback

// The audio device calling back for a buffer at each of the given clock times while the
// program makes its tone changes; each change is queued at its own time, as the program does.
struct Stream {
  std::vector<int16_t> samples;
  std::vector<uint64_t> heard_at;  // clock time each sample is played (callback + offset)
};

Stream play(const std::vector<platform::ToneChange>& changes,
            const std::vector<uint64_t>& callbacks, int n = BUFFER) {
  platform::ToneTimeline timeline = platform::make_timeline(RATE, CLOCK, LATENCY_MS);
  platform::SquareWave wave;
  platform::ToneQueue queue;
  Stream s;
  size_t next = 0;
  std::vector<int16_t> buffer(n);
  for (uint64_t now : callbacks) {
    while (next < changes.size() && changes[next].at <= now) {
      platform::tone_queue_push(queue, changes[next++]);
    }
    platform::render_tones(timeline, wave, queue, buffer.data(), n, now);
    for (int i = 0; i < n; ++i) {
      s.samples.push_back(buffer[i]);
      s.heard_at.push_back(now + static_cast<uint64_t>(i) * CLOCK / RATE);
    }
  }
  return s;
}

// Callbacks every `period` clock counts from T0.
std::vector<uint64_t> every(uint64_t period, int count) {
  std::vector<uint64_t> times;
  for (int i = 0; i < count; ++i) times.push_back(T0 + static_cast<uint64_t>(i) * period);
  return times;
}

// The sample standing for clock time t on a device in step: the first buffer starts at the
// sound of T0 minus the latency.
int64_t sample_for(uint64_t t) {
  return static_cast<int64_t>((t + LATENCY_MS * MS - T0) * RATE / CLOCK);
}

struct Span {
  size_t start, length;
};

// The runs of sound between silences.
std::vector<Span> sounding(const std::vector<int16_t>& s) {
  std::vector<Span> spans;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == 0) continue;
    if (spans.empty() || spans.back().start + spans.back().length != i) spans.push_back({i, 0});
    spans.back().length++;
  }
  return spans;
}

TEST(ToneTimeline, EachToneLastsExactlyAsLongAsHeldAtItsSample) {
  for (uint64_t held_ms : {40, 30, 70}) {
    // Starts mid-buffer, on a buffer's first sample, and at arbitrary nanoseconds.
    for (uint64_t start : {T0 + 7 * MS, T0 + 20 * MS, T0 + 12'345'678, T0 + 33'333'333}) {
      const uint64_t stop = start + held_ms * MS;
      const Stream s = play({{start, 880}, {stop, 0}}, every(10 * MS, 20));
      const std::vector<Span> spans = sounding(s.samples);
      SCOPED_TRACE(std::to_string(held_ms) + " ms from " + std::to_string(start - T0));
      ASSERT_EQ(spans.size(), 1u);  // silent before the start and after the stop
      EXPECT_EQ(spans[0].length, held_ms * RATE / 1000);  // 40 ms: 1920 samples
      EXPECT_EQ(static_cast<int64_t>(spans[0].start), sample_for(start));
    }
  }
}

// Each change is heard the device's latency after the program made it, not sooner (it would
// have had to be known before it was made) and not later.
TEST(ToneTimeline, ChangesAreHeardAFixedLatencyLater) {
  std::vector<platform::ToneChange> changes;
  for (uint64_t t = T0 + 3 * MS + 111; t < T0 + 900 * MS; t += 47 * MS + 777) {
    changes.push_back({t, 440});
    changes.push_back({t + 23 * MS, 0});
  }
  const Stream s = play(changes, every(10 * MS, 100));
  const std::vector<Span> spans = sounding(s.samples);
  ASSERT_EQ(spans.size() * 2, changes.size());
  for (size_t i = 0; i < spans.size(); ++i) {
    const int64_t lag_start = static_cast<int64_t>(s.heard_at[spans[i].start] - changes[2 * i].at);
    const size_t end = spans[i].start + spans[i].length;
    const int64_t lag_stop = static_cast<int64_t>(s.heard_at[end] - changes[2 * i + 1].at);
    for (int64_t lag : {lag_start, lag_stop}) {
      EXPECT_NEAR(lag, static_cast<int64_t>(LATENCY_MS * MS), CLOCK / RATE) << "tone " << i;
    }
  }
}

// Buffers whose length is not a whole number of clock counts: a tone still lasts exactly as
// long as it was held, even when it starts or stops at the clock count where a buffer begins.
TEST(ToneTimeline, ToneLengthExactAtEveryBufferBoundary) {
  for (int n : {512, 1000}) {
    const uint64_t buffer_counts = static_cast<uint64_t>(n) * CLOCK / RATE;
    for (int b = 4; b <= 8; ++b) {
      // The clock time of buffer b's first sample, to the count below and the count above.
      const uint64_t boundary = T0 - LATENCY_MS * MS + static_cast<uint64_t>(b) * n * CLOCK / RATE;
      for (uint64_t start : {boundary, boundary + 1}) {
        const Stream s = play({{start, 660}, {start + 40 * MS, 0}}, every(buffer_counts, 24), n);
        const std::vector<Span> spans = sounding(s.samples);
        SCOPED_TRACE("buffer " + std::to_string(n) + ", start " + std::to_string(start - T0));
        ASSERT_EQ(spans.size(), 1u);
        EXPECT_EQ(spans[0].length, 1920u);
        EXPECT_EQ(static_cast<int64_t>(spans[0].start), sample_for(start));
      }
    }
  }
}

// The clock time sample `sample` stands for on a device in step; a whole number of
// nanoseconds for every third sample (62.5 us).
uint64_t time_of_sample(int64_t sample) {
  return T0 - LATENCY_MS * MS + static_cast<uint64_t>(sample) * CLOCK / RATE;
}

// The level after a change of pitch carries on from where the wave was: 12 samples into a
// 1000 Hz high half (a quarter period), the remaining quarter period at 500 Hz takes 24
// samples. A wave restarted at the change would stay high 48 more, one flipped would drop.
TEST(ToneTimeline, PhaseRunsOnAcrossAChangeOfPitch) {
  const int64_t start = 3000;
  const Stream s = play({{time_of_sample(start), 1000},
                         {time_of_sample(start + 12), 500},
                         {time_of_sample(start + 1200), 0}},
                        every(10 * MS, 10));
  ASSERT_GT(s.samples[start], 0);
  ASSERT_EQ(s.samples[start - 1], 0);
  int64_t high = 0;
  while (s.samples[start + high] > 0) ++high;
  EXPECT_NEAR(high, 36, 1);
  // After that, whole 500 Hz half periods: 48 samples each.
  int64_t low = 0;
  while (s.samples[start + high + low] < 0) ++low;
  EXPECT_NEAR(low, 48, 1);
}

// Starting the same pitch again while it sounds (as the game does) changes nothing audible.
TEST(ToneTimeline, RepeatingThePitchAddsNoEdge) {
  const uint64_t start = T0 + 15 * MS;
  const Stream once = play({{start, 1000}, {start + 70 * MS, 0}}, every(10 * MS, 20));
  const Stream repeated = play({{start, 1000},
                                {start + 5 * MS + 10'417, 1000},
                                {start + 13 * MS + 333, 1000},
                                {start + 40 * MS, 1000},
                                {start + 70 * MS, 0}},
                               every(10 * MS, 20));
  EXPECT_EQ(repeated.samples, once.samples);
}

// The whole way from the program's change to the speaker: a second of sound, its pitch
// changed halfway, each half at its pitch.
TEST(ToneTimeline, PitchOverASecondAcrossAChange) {
  const uint64_t start = T0 + 15 * MS;
  const Stream s =
      play({{start, 440}, {start + 500 * MS, 880}, {start + 1000 * MS, 0}}, every(10 * MS, 110));
  const std::vector<Span> spans = sounding(s.samples);
  ASSERT_EQ(spans.size(), 1u);
  ASSERT_EQ(spans[0].length, static_cast<size_t>(RATE));
  const size_t from = spans[0].start, half = from + RATE / 2, to = from + RATE;
  // Edges over each half second, counted a second's worth: the pitch within 1%.
  EXPECT_NEAR(sign_changes(s.samples, from, half), 440, 4.4);
  EXPECT_NEAR(sign_changes(s.samples, half, to), 880, 8.8);
}

// The device's clock runs a little fast or slow against ours. Over a game's worth of falling
// pieces (a hum with a tone at each row, then a pause) every sound keeps its exact length (the
// stream is put back in step only in the pauses) and the sound stays close behind the program
// instead of drifting away from it.
TEST(ToneTimeline, DeviceClockDriftKeepsSoundsExactAndLatencyBounded) {
  for (uint64_t period : {9'950'000ull, 10'050'000ull}) {  // 0.5% fast, 0.5% slow
    std::vector<platform::ToneChange> changes;
    std::vector<uint64_t> starts, stops;
    for (uint64_t t = T0 + 20 * MS; t < T0 + 14'000 * MS; t += 750 * MS) {
      starts.push_back(t);
      changes.push_back({t, 100});
      for (uint64_t row = 0; row < 5; ++row) {
        changes.push_back({t + row * 70 * MS, static_cast<int>(1900 - 100 * row)});
        changes.push_back({t + row * 70 * MS + 40 * MS, 100});
      }
      stops.push_back(t + 350 * MS);
      changes.push_back({stops.back(), 0});
    }
    const Stream s = play(changes, every(period, 1500));
    const std::vector<Span> spans = sounding(s.samples);
    SCOPED_TRACE("callback every " + std::to_string(period) + " ns");
    ASSERT_EQ(spans.size(), starts.size());
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].length, 350u * RATE / 1000) << "sound " << i;
      const uint64_t heard_start = s.heard_at[spans[i].start];
      const uint64_t heard_stop = s.heard_at[spans[i].start + spans[i].length];
      for (int64_t lag : {static_cast<int64_t>(heard_start - starts[i]),
                          static_cast<int64_t>(heard_stop - stops[i])}) {
        EXPECT_GE(lag, static_cast<int64_t>((LATENCY_MS - 8) * MS)) << "sound " << i;
        EXPECT_LE(lag, static_cast<int64_t>((LATENCY_MS + 23) * MS)) << "sound " << i;
      }
    }
  }
}

// The device stops calling back for 400 ms in the middle of a long tone. The tone goes on where
// it stopped and keeps its length; the stream makes up the lost time in the silences that
// follow, never past a change: a sound that comes soon after still keeps its length, and the
// next one after a long enough silence is heard in step again.
TEST(ToneTimeline, StalledDeviceKeepsEverySoundAndCatchesUpInTheSilences) {
  std::vector<uint64_t> callbacks = every(10 * MS, 30);
  for (uint64_t t = T0 + 700 * MS; t < T0 + 2'500 * MS; t += 10 * MS) callbacks.push_back(t);
  const uint64_t soon = T0 + 1'100 * MS, later = T0 + 1'800 * MS;
  const Stream s = play({{T0 + 20 * MS, 440},
                         {T0 + 1'000 * MS, 0},
                         {soon, 660},
                         {soon + 40 * MS, 0},
                         {later, 880},
                         {later + 40 * MS, 0}},
                        callbacks);
  const std::vector<Span> spans = sounding(s.samples);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0].length, 980u * RATE / 1000);
  EXPECT_EQ(spans[1].length, 1920u);
  EXPECT_EQ(spans[2].length, 1920u);
  // The 100 ms between the first two sounds shrink to 20 ms, and the rest of a buffer.
  const size_t gap = spans[1].start - (spans[0].start + spans[0].length);
  EXPECT_GE(gap, 20u * RATE / 1000);
  EXPECT_LE(gap, 20u * RATE / 1000 + BUFFER);
  EXPECT_NEAR(static_cast<double>(s.heard_at[spans[2].start] - later),
              static_cast<double>(LATENCY_MS * MS), 1.0 * MS);
}

// The whole program stopped (SIGSTOP, Ctrl+Z) for 10 s while a tone sounds: its audio thread
// stopped too, so the stream comes back 10 s behind the clock. What it has not played by then
// is stale: the stream follows the program's time again at once, instead of holding the tone
// it had for 10 s and playing everything after it that late.
TEST(ToneTimeline, AfterAStopTheStreamDropsWhatIsStale) {
  const uint64_t resumed = T0 + 10'300 * MS;
  std::vector<uint64_t> callbacks = every(10 * MS, 30);  // up to the stop at T0 + 300 ms
  for (uint64_t t = resumed; t < resumed + 500 * MS; t += 10 * MS) callbacks.push_back(t);
  const uint64_t next = resumed + 5 * MS;  // the fall goes on: the next row's tone
  const Stream s = play(
      {{T0 + 20 * MS, 100}, {next, 1400}, {next + 40 * MS, 100}, {next + 70 * MS, 0}}, callbacks);
  const std::vector<Span> spans = sounding(s.samples);
  ASSERT_FALSE(spans.empty());
  const size_t after_stop = 30 * BUFFER;  // the first sample played after the stop
  ASSERT_GE(spans.back().start + spans.back().length, after_stop);
  // Of the tone held over the stop, no more is heard after it than until the next change.
  size_t stale = 0;
  for (size_t i = after_stop; i < s.samples.size() && s.heard_at[i] < next + LATENCY_MS * MS; ++i) {
    stale += s.samples[i] != 0;
  }
  EXPECT_LE(stale, static_cast<size_t>(LATENCY_MS + 10) * RATE / 1000);
  // The fall goes on in time: its tone is heard a latency after it was made, and lasts 40 ms.
  // Its first edge: the first of two edges at most half its period apart (17 samples).
  const auto edge = [&s](size_t i) { return s.samples[i] != s.samples[i - 1]; };
  size_t first_1400 = s.samples.size();
  for (size_t i = after_stop + 1; i + 18 < s.samples.size() && first_1400 == s.samples.size();
       ++i) {
    for (size_t j = i + 1; j <= i + 18 && edge(i); ++j) {
      if (edge(j)) {
        first_1400 = i;
        break;
      }
    }
  }
  ASSERT_LT(first_1400, s.samples.size());
  EXPECT_NEAR(static_cast<double>(s.heard_at[first_1400]) - static_cast<double>(next),
              static_cast<double>(LATENCY_MS * MS), 1.0 * MS);
  // Silence follows the fall's end within the latency and a buffer.
  for (size_t i = 0; i < s.samples.size(); ++i) {
    if (s.heard_at[i] > next + (70 + LATENCY_MS + 10) * MS) {
      EXPECT_EQ(s.samples[i], 0) << i;
    }
  }
}

// The device opens (its first callback comes) some time after the program started a tone, as
// when it was closed in a silence. A tone started up to 100 ms before the sound it should make
// is played whole from the first sample; one started longer ago is played from there on.
TEST(ToneTimeline, FirstToneAfterOpeningIsWhole) {
  struct Case {
    uint64_t opened_after_ms, held_ms, heard_ms;
  };
  for (const Case c :
       {Case{10, 40, 40}, Case{60, 40, 40}, Case{125, 40, 40}, Case{300, 1000, 830}}) {
    const uint64_t start = T0 - c.opened_after_ms * MS;
    const Stream s = play({{start, 880}, {start + c.held_ms * MS, 0}}, every(10 * MS, 120));
    const std::vector<Span> spans = sounding(s.samples);
    SCOPED_TRACE("opened " + std::to_string(c.opened_after_ms) + " ms after the tone began");
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].length, c.heard_ms * RATE / 1000);
    if (c.opened_after_ms > LATENCY_MS) {
      EXPECT_EQ(spans[0].start, 0u);  // no later than it must be
    } else {
      EXPECT_EQ(static_cast<int64_t>(spans[0].start), sample_for(start));
    }
  }
}

}  // namespace

namespace {

// The keyboard buffer: first in, first out; the sixteenth key of a full buffer is dropped, and
// an empty buffer reads as 0.
TEST(KeyQueue, KeepsOrderAndDropsKeysPastFifteen) {
  platform::KeyQueue q;
  for (int code = 1; code <= 20; ++code) platform::key_queue_push(q, code);
  for (int code = 1; code <= platform::KEY_QUEUE_SIZE; ++code) {
    EXPECT_EQ(platform::key_queue_pop(q), code);
  }
  EXPECT_EQ(platform::key_queue_pop(q), 0);
  platform::key_queue_push(q, 42);  // wraps round the end of the array
  EXPECT_EQ(platform::key_queue_pop(q), 42);
  EXPECT_EQ(q.count, 0);
}

}  // namespace
