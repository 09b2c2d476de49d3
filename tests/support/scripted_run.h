// A scripted player for whole runs of the program: a list of acts that look at the game each
// time the headless pointer script runs out and decide what to press next.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/headless/headless.h"

// A run as a list of acts. Each time the script is used up, the current act looks at the game
// and may add presses; an act that returns true is finished. Acts run one after another until
// one has added presses, which the program takes before the next act looks again.
struct ScriptedRun {
  std::vector<std::function<bool()>> acts;
  size_t next = 0;

  void step() {
    // One read with no button first: the read that found the script empty may belong to a
    // wait for a release, which must not swallow the next press.
    platform::headless::idle(1);
    while (next < acts.size()) {
      const size_t before = platform::headless::script_left();
      if (acts[next]()) ++next;
      if (platform::headless::script_left() > before) return;
    }
  }
};
