// The information page: its title and lines where they belong, the CONTINUE button, and the
// presses that open and end it.
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "screen/info_screen.h"
#include "screen_fixture.h"

using namespace screen_test;
namespace headless = platform::headless;

namespace {

constexpr int BLUE = 1, LIGHT_BLUE = 9, GREY = 7, WHITE = 15;

// The page's body lines as the player reads them, double spaces and all.
struct BodyLine {
  int y;
  const char* text;
};
const BodyLine BODY[] = {
    {84, "The object of Dropline is to get  four  pieces in row horizontally,"},
    {93, "vertically or diagonally before the computer can do the same."},
    {112, "Picture the game board as standing  upright  in front of you.  When"},
    {121, "you drop a piece in a column, it will fall down to the lowest point"},
    {130, "in that column."},
    {149, "You may notice that Dropline does not  block your win occasionally."},
    {158, "Usually this is because you  would  win on the next move even if it"},
    {167, "did block the win and it tries to throw you off by moving somewhere"},
    {176, "else.  This is NOT a bug."},
    {195, "The difference  between  SLOW and FAST  is the number of moves that"},
    {204, "Dropline will look ahead. In SLOW mode Dropline will look ahead one"},
    {213, "more move than FAST mode when it has two (or more) moves with equal"},
    {222, "weight."},
};

struct InfoScreenTest : ScreenTest {
  // Opens the page and ends it with a press at (x, y); one idle step stays behind it.
  void show_until_press(int x = 300, int y = 200, unsigned buttons = 1) {
    headless::idle(1);
    headless::press(x, y, buttons);
    headless::idle(1);
    show_info_screen();
  }
};

}  // namespace

TEST(InfoLines, CreditLinesFitTheScreen) {
  for (const InfoLine& line : info_lines) {
    const size_t length = std::strlen(info_text(line));
    const size_t limit = line.x == 50 ? 73 : line.x == 140 ? 62 : 66;
    EXPECT_LE(length, limit) << info_text(line);
    EXPECT_LE(line.x + 8 * static_cast<int>(length), 640) << info_text(line);
  }
  const std::string version = info_lines[0].text;
  EXPECT_EQ(version.rfind("Version 91.01.14  ", 0), 0u);
  EXPECT_LE(version.size() - 18, 48u);
  EXPECT_GT(version.size(), 18u);
}

TEST_F(InfoScreenTest, TitleAndLinesStandAtTheirPlaces) {
  show_until_press();
  // The Gothic title in light blue, top left at (180, 2).
  TextStyle gothic{gfx::GOTHIC_FONT, 6};
  EXPECT_EQ(text_mismatches(glyph_mask(180, 2, "Dropline", gothic), LIGHT_BLUE, 0, 0, 639, 64), 0);
  EXPECT_TRUE(any_pixel(LIGHT_BLUE, 180, 2, 639, 48));
  // The body text exactly as written, in white.
  for (const BodyLine& line : BODY) {
    EXPECT_EQ(small_text_mismatches(50, line.y, line.text, WHITE), 0) << line.text;
  }
  // The version and credit lines: white for the version, grey for the credits, in their bands.
  const struct {
    int x, y, colour;
  } credits[] = {{110, 65, WHITE}, {140, 261, GREY}, {140, 270, GREY}, {140, 279, GREY},
                 {50, 298, GREY},  {50, 307, GREY},  {50, 316, GREY}};
  for (const auto& c : credits) {
    EXPECT_TRUE(any_pixel(c.colour, c.x, c.y, c.x + 16, c.y + 7)) << c.y;
    EXPECT_FALSE(any_pixel(c.colour, 0, c.y, c.x - 1, c.y + 7)) << c.y;
  }
  // The line that names what the game runs on is the platform's own.
  EXPECT_EQ(small_text_mismatches(50, 298, platform::build_credit(), GREY), 0);
  EXPECT_EQ(small_text_mismatches(110, 65, "Version 91.01.14  ", WHITE), 0);
  // Six credit lines, the last of them on the full-screen keys; nothing below it.
  EXPECT_EQ(small_text_mismatches(
                50, 316, "F11 or Alt+Enter switches between the window and full screen.", GREY),
            0);
  EXPECT_FALSE(any_pixel(GREY, 0, 324, 549, 349));
  // Outside those bands, only the blue background down to the button row.
  auto in_a_band = [&](int y) {
    for (const BodyLine& line : BODY) {
      if (y >= line.y && y <= line.y + 7) return true;
    }
    for (const auto& c : credits) {
      if (y >= c.y && y <= c.y + 7) return true;
    }
    return false;
  };
  for (int y = 65; y < 333; ++y) {
    if (in_a_band(y)) continue;
    for (int x = 0; x < 640; ++x) ASSERT_EQ(pixel(x, y), BLUE) << x << "," << y;
  }
}

TEST_F(InfoScreenTest, ContinueButtonIsDrawnRaised) {
  show_until_press();
  EXPECT_EQ(pixel(550, 335), WHITE);
  EXPECT_EQ(pixel(620, 345), WHITE);
  EXPECT_EQ(pixel(551, 336), GREY);
  EXPECT_EQ(pixel(621, 336), GREY);
  EXPECT_EQ(pixel(622, 347), GREY);
  EXPECT_EQ(pixel(551, 346), GREY);
  EXPECT_EQ(pixel(550, 346), BLUE);
  EXPECT_EQ(small_text_mismatches(554, 337, "CONTINUE", 0), 0);
}

TEST_F(InfoScreenTest, AnyPressAnywhereEndsThePageAndStaysDown) {
  struct Case {
    int x, y;
    unsigned buttons;
  };
  for (const Case& c : {Case{300, 200, 1}, Case{12, 12, 2}, Case{615, 346, 4}}) {
    SCOPED_TRACE(c.buttons);
    start_screen();
    show_until_press(c.x, c.y, c.buttons);
    EXPECT_EQ(headless::script_left(), 1u);  // returned at the press, not after its release
    EXPECT_FALSE(platform::pointer_visible());
    EXPECT_EQ(pixel(0, 0), BLUE);
  }
}

TEST_F(InfoScreenTest, PressThatChoseInfoIsLetGoBeforeThePageWaits) {
  headless::script({500, 340, 1, 6});  // the INFO press, still held
  headless::release(500, 340);
  headless::idle(3);
  headless::press(100, 100);
  headless::idle(1);
  show_info_screen();
  EXPECT_EQ(headless::script_left(), 1u);
  EXPECT_FALSE(platform::pointer_visible());
}

TEST_F(InfoScreenTest, QuitRequestEndsTheWait) {
  headless::quit_when_script_ends(false);
  headless::idle(5);
  headless::request_quit();
  show_info_screen();
  EXPECT_FALSE(platform::pointer_visible());
  EXPECT_EQ(pixel(0, 0), BLUE);
}
