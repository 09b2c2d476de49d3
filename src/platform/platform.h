// The narrow interface between the game and the machine it runs on.
//
// The game was built for a PC with a display adapter, a mouse driver, a speaker and a timer.
// Everything it needs of them is gathered here; four backends provide it: sdl/ for the game in a
// desktop window (X11 or Wayland), win32/ for the game on Windows, web/ for the game in a web
// page, headless/ for the tests and the build-time tools (a virtual clock and a scripted
// pointer). The first three share, from common/, one scheduler of polls and waits
// (scheduler.h), the game's reads and waits written once over it (scheduled_services.h) and the
// recording and replaying of runs (run_session.h); all four share the frame, the pointer's
// bookkeeping and the key buffer. No code outside src/platform/ includes a system or SDL header.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 350;

// Video memory: one palette index (0 to 15) a pixel, and the 16-entry palette of 6-bit EGA
// values. The graphics services draw into it and set `dirty`; the backend presents it when the
// program waits.
struct Frame {
  uint8_t pixels[SCREEN_H][SCREEN_W];
  uint8_t palette[16];
  bool dirty;
};
Frame& frame();
// The graphics services call this after every change to the frame: it marks the frame dirty,
// and a backend may present it from here when a frame is due, so that the window stays live
// during long drawing without waits.
void frame_changed();

// 24-bit colour of a 6-bit EGA palette value: bits 0-2 blue, green, red at 2/3 intensity
// (0xAA of the channel), bits 3-5 the same at 1/3 (0x55).
struct Rgb {
  uint8_t r, g, b;
};
Rgb ega_to_rgb(uint8_t value);

// ---- display -------------------------------------------------------------------------------
// True when a screen of 640 x 350 can be shown (a window system is there).
bool display_available();
// Opens the screen; false when that fails.
bool display_open();
void display_close();

// ---- pointer (the mouse driver) ------------------------------------------------------------
// True when a pointing device is there at all.
bool pointer_available();
// Show and hide are counted as the mouse driver counts them: the pointer shows while the
// count is above zero. After pointer_reset the count is 0 (hidden).
void pointer_reset();
void pointer_show();
void pointer_hide();
bool pointer_visible();
void pointer_set_range_x(int lo, int hi);
void pointer_set_range_y(int lo, int hi);
// 16 words of screen mask, then 16 of cursor mask, bit 15 leftmost; hot spot in the 16 x 16
// block.
void pointer_set_shape(int hot_x, int hot_y, const uint16_t masks[32]);
// Current position, clamped to the range, and a bit set for each button that is down (with a
// press made and released while the program polled). A read that finds no button down stands
// for a millisecond of waiting but returns at once, up to a second ahead of the clock; then it
// sleeps until the clock catches up, or, when the program did nothing over that second, until
// a press, a key or a quit request. It also presents the frame when due.
struct PointerState {
  int x, y;
  unsigned buttons;
};
PointerState pointer_read();

// ---- speaker and time ----------------------------------------------------------------------
void tone_start(int hz);
void tone_stop();
void wait_ms(int ms);
void wait_seconds(int seconds);
// Calendar time in seconds.
int64_t calendar_seconds();

// ---- keyboard ------------------------------------------------------------------------------
bool key_waiting();
int read_key();  // the next waiting key without echo; 0 when none

// ---- run time ------------------------------------------------------------------------------
// Text for the console (standard output), written at once.
void console_write(std::string_view text);
// True once the window was closed or SIGINT/SIGTERM arrived; the game acts on it as QUIT.
bool quit_requested();
// The score the run came to (draws, the player's wins, the computer's wins), told once as the
// games end, for the last line of a recorded run.
void note_score(unsigned draws, unsigned player, unsigned computer);
// ---- announcements -------------------------------------------------------------------------
// What a player would otherwise only see, as a short line for those who cannot see the screen:
// each move, the result and the score, and that the computer is thinking. The page reads it
// out through a polite live region; the headless backend records it; the desktop has no such
// channel and drops it.
void announce(std::string_view text);

// What this build is written with and runs on, as one line of the information page's credits
// (each backend says its own; at most CREDIT_LINE_MAX characters, the page's width at x 50).
constexpr int CREDIT_LINE_MAX = 73;
const char* build_credit();

// The pointer drawn over a copy of the frame, as the mouse driver shows it: for each pixel of
// the 16 x 16 block, (index AND screen-mask bit) XOR cursor-mask bit, each bit spread over the
// four bits of a palette index. Used by every backend when they present or capture a frame.
void compose_pointer(uint8_t (&out)[SCREEN_H][SCREEN_W], const Frame& in);

}  // namespace platform
