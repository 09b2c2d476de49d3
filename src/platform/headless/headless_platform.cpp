// The platform services on the simulated machine: display flags, a virtual clock that moves
// only when the program waits, a tone log, a key queue and a console captured in a string.
#include "platform/common/run_session.h"
#include "platform/headless/machine.h"
#include "platform/platform.h"

namespace platform {

using headless::detail::machine;

void frame_changed() {
  frame().dirty = true;
  run::frame_changed();
}

bool display_available() {
  return machine().display_available;
}

bool display_open() {
  headless::detail::Machine& m = machine();
  if (!m.display_available || !m.display_opens) return false;
  m.display_is_open = true;
  return true;
}

void display_close() {
  machine().display_is_open = false;
}

bool pointer_available() {
  return machine().mouse_available;
}

void tone_start(int hz) {
  run::tone(hz);
  machine().tones.push_back({machine().clock_ms, hz});
}

void tone_stop() {
  run::tone(0);
  machine().tones.push_back({machine().clock_ms, 0});
}

void wait_ms(int ms) {
  if (ms <= 0) return;
  run::waited(static_cast<uint64_t>(ms));
  machine().clock_ms += static_cast<uint64_t>(ms);
}

void wait_seconds(int seconds) {
  if (seconds <= 0) return;
  run::waited(static_cast<uint64_t>(seconds) * 1000);
  machine().clock_ms += static_cast<uint64_t>(seconds) * 1000;
}

int64_t calendar_seconds() {
  const headless::detail::Machine& m = machine();
  return run::calendar_seconds(m.calendar_at_mark +
                               static_cast<int64_t>((m.clock_ms - m.calendar_mark_ms) / 1000));
}

bool key_waiting() {
  headless::detail::Machine& m = machine();
  headless::detail::queue_reached_keys(m);
  return run::key_waiting(!m.keys.empty());
}

int read_key() {
  headless::detail::Machine& m = machine();
  headless::detail::queue_reached_keys(m);
  if (run::replaying() || m.keys.empty()) return run::read_key(0);
  const int key = m.keys.front();
  m.keys.pop_front();
  return run::read_key(key);
}

void console_write(std::string_view text) {
  machine().console.append(text);
}

// The last ANNOUNCEMENTS_KEPT lines only, so that a long run's record stays the same size.
void announce(std::string_view text) {
  std::vector<std::string>& kept = machine().announcements;
  if (kept.size() >= headless::ANNOUNCEMENTS_KEPT) kept.erase(kept.begin());
  kept.emplace_back(text);
}

bool quit_requested() {
  return run::quit_requested(machine().quit);
}

const char* build_credit() {
  return run::build_credit("Written in C++20; this build runs headless, with a scripted mouse.");
}

}  // namespace platform
