#include "platform/win32/time/sleep.h"

#include <windows.h>

#include <algorithm>

#include "platform/common/scheduler.h"
#include "platform/win32/display/window.h"
#include "platform/win32/input/quit.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {

// The timeout is rounded down to whole milliseconds: the scheduler sleeps again for what is
// left, and spins the last stretch, so a sleep must not overshoot.
void sleep_for_events(uint64_t until, bool /*wake_on_input*/) {
  const uint64_t now = clock_us();
  if (until <= now + 1000) return;
  const bool forever = until == NO_DEADLINE && window_open();
  const uint64_t most = window_open() ? INFINITE - 1 : 1000;
  const DWORD ms = forever ? INFINITE : static_cast<DWORD>(std::min((until - now) / 1000, most));
  HANDLE wake = quit_event();
  MsgWaitForMultipleObjectsEx(1, &wake, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  take_events_now();
}

}  // namespace platform::win32
