// Control interface of the headless backend, for tests.
//
// The headless machine has a virtual clock that advances only when the program waits, a
// script of pointer states and keys, a log of every tone with its virtual start time, and the
// console text captured in a string. "No display" and "no mouse driver" can be simulated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform::headless {
// Everything back to a fresh machine: clock 0, calendar time 1000000000, empty script, keys,
// tone log and console, display and mouse present, no quit request, frame zeroed, pointer reset.
void reset();
void set_display_available(bool available);  // false: "no display"
void set_display_opens(bool opens);          // false: detection works but opening fails
void set_mouse_available(bool available);    // false: "no mouse driver"
// The calendar reads this value at the current virtual time and moves on with the clock.
void set_calendar_seconds(int64_t seconds);
// The pointer script. Each step is the state that `reads` successive pointer reads report.
struct Step {
  int x;
  int y;
  unsigned buttons;
  int reads;
};
void script(const Step& step);
void press(int x, int y, unsigned buttons = 1);  // one read with the button(s) down
void release(int x, int y);                      // one read with no button down
void click(int x, int y, unsigned buttons = 1);  // press, then release, at (x, y)
void idle(int reads, int x = 320, int y = 200);  // reads with no button down
void script_key(int key);  // a step that queues a key when the script reaches it (no read)
void type_key(int key);    // queue a key now
// When the script is used up, reads report no button at the last position and, if this is
// on (the default), a quit is requested at that moment, so a scripted run always ends.
void quit_when_script_ends(bool on);
// Called by a read that finds the script used up, before the quit above; it may add steps,
// which that read then takes. Lets a test play the game by looking at the board as it goes.
// Cleared by reset(); nullptr removes it.
void on_script_end(std::function<void()> add_steps);
void request_quit();
size_t script_left();      // steps not yet used up
uint64_t pointer_reads();  // pointer reads so far
uint64_t now_ms();         // the virtual clock
struct Tone {
  uint64_t at_ms;
  int hz;
};  // hz 0: the tone was stopped
const std::vector<Tone>& tones();
void clear_tones();
const std::string& console();  // everything written with console_write
void clear_console();
// The lines given to announce, in order: the last ANNOUNCEMENTS_KEPT of them.
constexpr size_t ANNOUNCEMENTS_KEPT = 64;
const std::vector<std::string>& announcements();
// True between a successful display_open and display_close.
bool display_is_open();
}  // namespace platform::headless
