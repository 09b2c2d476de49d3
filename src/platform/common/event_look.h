// How often a backend asks its window system for new events while the program polls. A loop
// of polls runs ahead of the clock in bursts (common/scheduler.h), a thousand polls in a few
// milliseconds; asking the window system at each would cost more than all else the idle
// program does. One look a millisecond of the machine's time sees every event as soon as
// matters, and a sleep that an event ends always looks at once.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint64_t EVENT_LOOK_US = 1000;

struct EventLook {
  uint64_t last = 0;
  bool looked = false;

  // True (and noted) when a look is due at `now` on the machine's clock.
  bool due(uint64_t now) {
    if (looked && now - last < EVENT_LOOK_US) return false;
    taken(now);
    return true;
  }
  // A look made at `now` whether due or not (after a sleep that an event may have ended).
  void taken(uint64_t now) {
    last = now;
    looked = true;
  }
};

}  // namespace platform
