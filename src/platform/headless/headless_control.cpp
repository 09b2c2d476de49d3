// The test side of the headless machine: reset, the simulated hardware flags, and what the
// program left behind (clock, tones, console, display state).
#include <cstring>

#include "platform/common/pointer_state.h"
#include "platform/common/run_session.h"
#include "platform/headless/machine.h"
#include "platform/platform.h"

namespace platform::headless {

namespace detail {

Machine& machine() {
  // Built on the first call, so code that runs before main can use it too.
  static Machine the_machine;
  return the_machine;
}

}  // namespace detail

void reset() {
  run::stop();
  // Assigned in place, so references to the machine stay valid while its script, callback and logs
  // are dropped.
  detail::machine() = detail::Machine{};
  std::memset(&frame(), 0, sizeof(Frame));
  platform::detail::pointer_book() = platform::detail::PointerBook{};
  pointer_reset();
}

void set_display_available(bool available) {
  detail::machine().display_available = available;
}

void set_display_opens(bool opens) {
  detail::machine().display_opens = opens;
}

void set_mouse_available(bool available) {
  detail::machine().mouse_available = available;
}

void set_calendar_seconds(int64_t seconds) {
  detail::Machine& m = detail::machine();
  // Both marks move together, so only time waited from here on counts: 500 set at 2500 ms makes
  // 501 at 4400 ms (1900 / 1000 = 1).
  m.calendar_at_mark = seconds;
  m.calendar_mark_ms = m.clock_ms;
}

void request_quit() {
  // Stays set until reset() replaces the machine.
  detail::machine().quit = true;
}

uint64_t now_ms() {
  return detail::machine().clock_ms;
}

// The reference is to the live log: later tones join it, and clear_tones() or reset() empties it.
const std::vector<Tone>& tones() {
  return detail::machine().tones;
}

void clear_tones() {
  detail::machine().tones.clear();
}

const std::string& console() {
  return detail::machine().console;
}

void clear_console() {
  detail::machine().console.clear();
}

const std::vector<std::string>& announcements() {
  return detail::machine().announcements;
}

bool display_is_open() {
  return detail::machine().display_is_open;
}

}  // namespace platform::headless
