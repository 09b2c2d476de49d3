// The state of the simulated machine behind the headless backend, shared by its parts.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace platform::headless::detail {

// One entry of the pointer script: a pointer state held for some reads, or a key to queue.
struct ScriptStep {
  Step pointer;
  bool is_key;
  int key;
};

struct Machine {
  uint64_t clock_ms = 0;
  int64_t calendar_at_mark = 1000000000;  // calendar seconds when the clock read mark_ms
  uint64_t calendar_mark_ms = 0;
  std::deque<ScriptStep> script;
  int last_x = SCREEN_W / 2;  // raw position of the last step read
  int last_y = SCREEN_H / 2;
  uint64_t reads = 0;
  std::deque<int> keys;
  std::vector<Tone> tones;
  std::string console;
  std::vector<std::string> announcements;
  bool display_available = true;
  bool display_opens = true;
  bool display_is_open = false;
  bool mouse_available = true;
  bool quit = false;
  bool quit_when_script_ends = true;
  std::function<void()> on_script_end;
};

Machine& machine();

// Moves the keys of the key steps at the front of the script into the keyboard queue.
void queue_reached_keys(Machine& m);

}  // namespace platform::headless::detail
