// The game's reads and waits on a backend that runs the program's scheduler (the desktop,
// Windows, the page), written once over the little each such backend gives: its scheduler, a
// look at the events that have arrived, and its own quit flag. Every answer passes through the
// run taps (run_session.h), so a run is recorded or replayed the same way on each.
#pragma once

#include "platform/common/scheduler.h"

namespace platform {

struct ScheduledMachine {
  Scheduler& (*scheduler)();
  void (*take_events)();  // handles the events that have arrived, without waiting
  bool (*quit_seen)();    // the machine's own quit request, whatever a replayed run says
};

// Each backend with a scheduler defines it (in its time/time.cpp).
const ScheduledMachine& scheduled_machine();

// The key buffer holds a key (the scheduler's own look, which no run sees).
bool keys_queued();

}  // namespace platform
