// The mouse: set-up, range, any-button presses, counted show and hide, waiting for release,
// and the hand pointer as it is drawn over the frame.
#include <gtest/gtest.h>

#include <cstring>

#include "input/mouse.h"
#include "platform/common/pointer_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace hl = platform::headless;

namespace {

struct Mouse : ::testing::Test {
  void SetUp() override { hl::reset(); }
  void TearDown() override { hl::reset(); }
};

TEST_F(Mouse, WithoutADriverInitReportsZeroAndSetsNothingUp) {
  hl::set_mouse_available(false);
  EXPECT_EQ(mouse_init(), 0);
  const platform::detail::PointerBook& book = platform::detail::pointer_book();
  EXPECT_EQ(book.x_lo, 0);
  EXPECT_EQ(book.x_hi, 639);
  EXPECT_EQ(book.shape.hot_x, 0);
  EXPECT_EQ(book.shape.screen_mask[0], 0);
  EXPECT_EQ(hl::pointer_reads(), 0u);
}

TEST_F(Mouse, InitSetsRangeAndHandShapeAndLeavesThePointerHidden) {
  platform::pointer_show();  // a count left over from before is reset
  EXPECT_EQ(mouse_init(), 1);
  EXPECT_FALSE(platform::pointer_visible());
  const platform::detail::PointerBook& book = platform::detail::pointer_book();
  EXPECT_EQ(book.x_lo, 10);
  EXPECT_EQ(book.x_hi, 615);
  EXPECT_EQ(book.y_lo, 10);
  EXPECT_EQ(book.y_hi, 346);
}

TEST_F(Mouse, PositionsAreClampedToTheRange) {
  ASSERT_EQ(mouse_init(), 1);
  struct Case {
    int raw_x, raw_y, x, y;
  };
  const Case cases[] = {
      {0, 0, 10, 10},     {-500, -500, 10, 10}, {639, 349, 615, 346},
      {9, 347, 10, 346},  {10, 346, 10, 346},   {615, 10, 615, 10},
      {616, 11, 615, 11}, {320, 200, 320, 200}, {100000, 100000, 615, 346},
  };
  for (const Case& c : cases) hl::release(c.raw_x, c.raw_y);
  for (const Case& c : cases) {
    int16_t x = -1, y = -1, pressed = -1;
    mouse_poll(&x, &y, &pressed);
    EXPECT_EQ(x, c.x) << c.raw_x << "," << c.raw_y;
    EXPECT_EQ(y, c.y) << c.raw_x << "," << c.raw_y;
  }
}

TEST_F(Mouse, AnyButtonCountsAsAPress) {
  ASSERT_EQ(mouse_init(), 1);
  const unsigned buttons[] = {0, 1, 2, 4, 7, 0};
  for (unsigned b : buttons) hl::script({200, 100, b, 1});
  for (unsigned b : buttons) {
    int16_t x = 0, y = 0, pressed = -1;
    const int16_t result = mouse_poll(&x, &y, &pressed);
    EXPECT_EQ(result, b ? 1 : 0) << "buttons " << b;
    EXPECT_EQ(pressed, result);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
  }
}

TEST_F(Mouse, ShowAndHideAreCounted) {
  ASSERT_EQ(mouse_init(), 1);
  mouse_cursor(MOUSE_SHOW);
  EXPECT_TRUE(platform::pointer_visible());
  mouse_cursor(MOUSE_SHOW);
  mouse_cursor(MOUSE_HIDE);
  EXPECT_TRUE(platform::pointer_visible());
  mouse_cursor(MOUSE_HIDE);
  EXPECT_FALSE(platform::pointer_visible());
  mouse_cursor(MOUSE_HIDE);
  mouse_cursor(MOUSE_SHOW);
  EXPECT_FALSE(platform::pointer_visible());  // one hide too many needs one more show
}

TEST_F(Mouse, WaitReleaseReturnsAtOnceWhenNoButtonIsDown) {
  ASSERT_EQ(mouse_init(), 1);
  hl::release(50, 50);
  hl::press(60, 60);
  mouse_wait_release();
  EXPECT_EQ(hl::pointer_reads(), 1u);
  EXPECT_EQ(hl::script_left(), 1u);  // the later press is still to come
}

TEST_F(Mouse, WaitReleasePollsUntilEveryButtonIsUp) {
  ASSERT_EQ(mouse_init(), 1);
  hl::script({50, 50, 1, 3});
  hl::script({50, 50, 2, 1});
  hl::release(50, 50);
  hl::press(60, 60);
  mouse_wait_release();
  EXPECT_EQ(hl::pointer_reads(), 5u);
  EXPECT_EQ(hl::script_left(), 1u);
  EXPECT_FALSE(platform::quit_requested());
}

TEST_F(Mouse, WaitReleaseReturnsOnAQuitRequestWhileHeld) {
  ASSERT_EQ(mouse_init(), 1);
  hl::script({50, 50, 1, 1000});
  hl::request_quit();
  mouse_wait_release();
  EXPECT_EQ(hl::pointer_reads(), 1u);
}

// The hand drawn over a frame filled with index 6, hot spot at (100, 100): the block's top
// left is (96, 98).
struct HandOnScreen : Mouse {
  uint8_t shown[platform::SCREEN_H][platform::SCREEN_W];
  void SetUp() override {
    Mouse::SetUp();
    std::memset(platform::frame().pixels, 6, sizeof platform::frame().pixels);
    ASSERT_EQ(mouse_init(), 1);
    hl::release(100, 100);
    int16_t x = 0, y = 0, pressed = 0;
    mouse_poll(&x, &y, &pressed);
    mouse_cursor(MOUSE_SHOW);
    platform::compose_pointer(shown, platform::frame());
  }
};

// The hand as it shows: '.' lets the frame through, '#' is black, 'W' white. The index finger
// points up (white in columns 3 and 4 under a black tip), the thumb reaches the left edge.
const char* const HAND[16] = {
    "...###..........", "..#WW##.........", "..#WW##.........", "..#WW##.........",
    "..#WW##.........", "..#WW####.......", "..#WW#WW####....", ".##WW#WW#WW####.",
    "WW#WW#WW#WW#WW##", "#WWWW#WW#WW#WW##", ".#WWWWWWWWW#WW##", ".#WWWWWWWWWWWW##",
    ".#WWWWWWWWWWWW##", "..#WWWWWWWWWWW##", "..#WWWWWWWWWWW##", "...#WWWWWWWWW##.",
};

int hand_pixel(int column, int row, int frame_colour) {
  const char c = HAND[row][column];
  return c == '.' ? frame_colour : c == '#' ? 0 : 15;
}

// Compares the shown block with its top left at (left, top), as far as it lies on the screen.
void expect_hand_at(const uint8_t (&shown)[platform::SCREEN_H][platform::SCREEN_W], int left,
                    int top, int frame_colour) {
  for (int row = 0; row < 16 && top + row < platform::SCREEN_H; ++row) {
    for (int column = 0; column < 16 && left + column < platform::SCREEN_W; ++column) {
      EXPECT_EQ(shown[top + row][left + column], hand_pixel(column, row, frame_colour))
          << "column " << column << ", row " << row;
    }
  }
}

// The pointer reported at (100, 100) shows the hand with its top left at (96, 98): the hot
// spot is column 4, row 2.
TEST_F(HandOnScreen, ShowsTheHandAroundTheHotSpot) {
  expect_hand_at(shown, 96, 98, 6);
  for (int x = 90; x <= 117; ++x) {
    EXPECT_EQ(shown[97][x], 6) << x;
    EXPECT_EQ(shown[114][x], 6) << x;
  }
  for (int y = 98; y <= 113; ++y) {
    EXPECT_EQ(shown[y][95], 6) << y;
    EXPECT_EQ(shown[y][112], 6) << y;
  }
}

TEST_F(HandOnScreen, TheFrameShowsThroughAroundTheHand) {
  std::memset(platform::frame().pixels, 9, sizeof platform::frame().pixels);
  platform::compose_pointer(shown, platform::frame());
  expect_hand_at(shown, 96, 98, 9);
}

TEST_F(HandOnScreen, AtTheCornerOfTheRangeTheScreenCutsTheHandOff) {
  hl::release(639, 349);
  int16_t x = 0, y = 0, pressed = 0;
  mouse_poll(&x, &y, &pressed);
  platform::compose_pointer(shown, platform::frame());
  expect_hand_at(shown, 611, 344, 6);  // rows 0 to 5 of the hand
}

TEST_F(HandOnScreen, FingerTipIsBlackAboveAWhiteFinger) {
  for (int x = 99; x <= 101; ++x) EXPECT_EQ(shown[98][x], 0) << "tip, row 0, x " << x;
  EXPECT_EQ(shown[98][98], 6);   // row 0, column 2: screen mask 1, cursor 0
  EXPECT_EQ(shown[98][102], 6);  // row 0, column 6
  EXPECT_EQ(shown[99][99], 15);  // row 1, columns 3 and 4 white
  EXPECT_EQ(shown[99][100], 15);
  EXPECT_EQ(shown[99][98], 0);  // row 1, columns 2 and 5 black outline
  EXPECT_EQ(shown[99][101], 0);
  EXPECT_EQ(shown[100][100], 15);  // the hot spot is on the finger
}

TEST_F(HandOnScreen, BlockCornersAndOutsideKeepTheFrame) {
  EXPECT_EQ(shown[98][96], 6);    // row 0, column 0
  EXPECT_EQ(shown[113][111], 6);  // row 15, column 15 (E001)
  EXPECT_EQ(shown[106][96], 15);  // row 8, column 0: the thumb at the left edge is white
  EXPECT_EQ(shown[107][96], 0);   // row 9, column 0: screen 0, cursor 0, black
  EXPECT_EQ(shown[97][100], 6);   // above the block
  EXPECT_EQ(shown[114][100], 6);  // below it
  EXPECT_EQ(platform::frame().pixels[99][99], 6);  // the frame itself is untouched
}

TEST_F(HandOnScreen, HiddenPointerIsNotDrawn) {
  mouse_cursor(MOUSE_HIDE);
  platform::compose_pointer(shown, platform::frame());
  EXPECT_EQ(shown[98][100], 6);
  EXPECT_EQ(shown[99][100], 6);
}

TEST_F(HandOnScreen, BothMaskBitsSetInvertThePixel) {
  uint16_t masks[32];
  for (int i = 0; i < 16; ++i) masks[i] = 0xFFFF, masks[16 + i] = 0;
  masks[16] = 0x8000;  // row 0, column 0: screen 1 and cursor 1
  platform::pointer_set_shape(0, 0, masks);
  platform::frame().pixels[100][100] = 5;
  platform::compose_pointer(shown, platform::frame());
  EXPECT_EQ(shown[100][100], 5 ^ 15);
  EXPECT_EQ(shown[100][101], 6);
}

}  // namespace
