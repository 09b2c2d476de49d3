// The one sleep of the backend: in the thread's message queue, so that input, the window and
// a quit request from the console end it at once.
#include <windows.h>

#include "platform/win32/console/quit.h"
#include "platform/win32/display/window.h"
#include "platform/win32/time/clock.h"
#include "platform/win32/time/services.h"

namespace platform::win32 {

void sleep_until_event_or(uint64_t deadline) {
  const uint64_t now = clock_now();
  if (now >= deadline) {
    pump_messages();
    return;
  }
  const DWORD ms = static_cast<DWORD>(counts_to_ms_up(deadline - now));
  HANDLE wake = quit_event();
  MsgWaitForMultipleObjectsEx(1, &wake, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  pump_messages();
}

}  // namespace platform::win32
