// The headless backend: virtual clock, pointer script, keys, tones, console, display flags,
// and reset.
#include <gtest/gtest.h>

#include <string>

#include "platform/common/pointer_state.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace hl = platform::headless;

namespace {

// Exercises the backend that replaces screen, mouse, keyboard, speaker and clock with state a test
// can set and read. The hl calls prepare input and inspect results, while the platform calls are
// the ones a program under test makes. Reads of the pointer drive the script forward, and waits
// drive the clock, so neither depends on real time. That state is global, so it is reset before
// each test and again afterwards, leaving nothing behind for the next.
struct HeadlessBackend : ::testing::Test {
  void SetUp() override { hl::reset(); }
  void TearDown() override { hl::reset(); }
};

TEST_F(HeadlessBackend, ClockMovesOnlyWhenTheProgramWaits) {
  EXPECT_EQ(hl::now_ms(), 0u);
  // Supplies one step for each of the five reads below, so the reads do not run past the end of
  // the script.
  hl::idle(5);
  for (int i = 0; i < 5; ++i) platform::pointer_read();
  platform::key_waiting();
  platform::tone_start(440);
  EXPECT_EQ(hl::now_ms(), 0u);
  platform::wait_ms(40);
  platform::wait_seconds(2);
  // Negative waits add nothing and do not turn the clock back, so the total stays 40 + 2000.
  platform::wait_ms(-5);
  platform::wait_seconds(-1);
  EXPECT_EQ(hl::now_ms(), 2040u);
}

TEST_F(HeadlessBackend, CalendarStartsAtItsFixedValueAndFollowsTheClock) {
  EXPECT_EQ(platform::calendar_seconds(), 1000000000);
  // Part seconds are dropped, not rounded: 999 ms still shows the starting second, and one more
  // millisecond completes it.
  platform::wait_ms(999);
  EXPECT_EQ(platform::calendar_seconds(), 1000000000);
  platform::wait_ms(1);
  EXPECT_EQ(platform::calendar_seconds(), 1000000001);
  // The value set counts from the present moment. The second that has already passed is not added,
  // so the next read gives 77 and three more seconds give 80.
  hl::set_calendar_seconds(77);
  EXPECT_EQ(platform::calendar_seconds(), 77);
  platform::wait_seconds(3);
  EXPECT_EQ(platform::calendar_seconds(), 80);
}

TEST_F(HeadlessBackend, ScriptStepsAreReadInOrderForTheirCounts) {
  // The four values are x, y, buttons and the number of reads the step lasts.
  hl::script({100, 120, 2, 2});
  hl::click(200, 150, 4);
  hl::idle(1, 30, 40);
  // Steps are counted, not reads: the first entry is one step lasting two reads, the click is a
  // press and a release, and the idle is one more. That makes four steps for five reads.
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
  // Reading the last step does not yet request quit. The request comes with the next read, which
  // finds no step left, keeps the position and reports the buttons as up.
  EXPECT_FALSE(platform::quit_requested());
  const platform::PointerState s = platform::pointer_read();
  EXPECT_EQ(s.x, 50);
  EXPECT_EQ(s.y, 60);
  EXPECT_EQ(s.buttons, 0u);
  EXPECT_TRUE(platform::quit_requested());
}

TEST_F(HeadlessBackend, WithoutQuitAtScriptEndOnlyRequestQuitQuits) {
  // With this off, a loop that waits for a press sees idle reads without end once the script is
  // used up, so a test must ask for the quit itself.
  hl::quit_when_script_ends(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(platform::pointer_read().buttons, 0u);
  EXPECT_FALSE(platform::quit_requested());
  hl::request_quit();
  EXPECT_TRUE(platform::quit_requested());
}

TEST_F(HeadlessBackend, ReadsAreClampedToTheRangeSet) {
  platform::pointer_set_range_x(10, 615);
  platform::pointer_set_range_y(10, 346);
  // Both presses lie outside the range: (0, 0) is raised to (10, 10) and (639, 349) lowered to
  // (615, 346).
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
  // An empty queue gives 0 at once instead of waiting for a key.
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
  // The step left is the release. Both key steps left the script when they were reached, without a
  // pointer read of their own.
  EXPECT_EQ(hl::script_left(), 1u);
}

TEST_F(HeadlessBackend, TonesAreLoggedWithTheirVirtualStartTimes) {
  platform::tone_start(523);
  platform::wait_ms(40);
  platform::tone_start(659);
  platform::wait_ms(25);
  platform::tone_stop();
  // Stopping is logged too, as an entry with 0 hz. The length of a tone is the gap to the next
  // entry: the first lasts 40 ms and the second 65 - 40 = 25.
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
  // Text is joined exactly as written, with no line break added after a call.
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

  // A display can be available and still fail to open, which lets a test reach the failure after
  // detection has succeeded.
  hl::set_display_opens(false);
  EXPECT_TRUE(platform::display_available());
  EXPECT_FALSE(platform::display_open());
  EXPECT_FALSE(hl::display_is_open());

  // Availability comes first: with no display, opening fails even though the other flag allows it.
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
  // Everything from here to the reset moves a piece of state off its starting value, so anything
  // the reset misses shows in the checks below.
  hl::set_display_available(false);
  hl::set_display_opens(false);
  hl::set_mouse_available(false);
  hl::set_calendar_seconds(5);
  hl::quit_when_script_ends(false);
  hl::idle(3);
  hl::type_key('k');
  hl::request_quit();
  // Uses one of the three idle steps, so both the steps left and the count of reads are above zero
  // when the reset comes.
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
  // The reset leaves the palette at zero. The default colours arrive only when gfx::open sets
  // them.
  EXPECT_EQ(platform::frame().palette[3], 0);
  EXPECT_FALSE(platform::frame().dirty);
  EXPECT_FALSE(platform::pointer_visible());
  // If the range of 100 to 200 had survived, this press would read as x 100.
  hl::press(5, 5);
  EXPECT_EQ(platform::pointer_read().x, 5);  // the range is the whole screen again
  // The press was the only step, so this second read finds the script empty and triggers the quit.
  platform::pointer_read();
  EXPECT_TRUE(platform::quit_requested());  // quit at script end is on again
}

}  // namespace
