#include "platform/win32/input/quit.h"

#include <atomic>

#include "platform/platform.h"

namespace platform::win32 {
namespace {

// How long a console that is closing waits for the game to end (the system ends the process
// some seconds after the event whatever it does).
constexpr DWORD CLOSE_WAIT_MS = 4000;

std::atomic<bool> quit_flag{false};

HANDLE finished_event() {
  static const HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return e;
}

BOOL WINAPI on_console_event(DWORD event) {
  const bool asked_before = quit_flag.exchange(true);
  SetEvent(quit_event());
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      return asked_before ? FALSE : TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      WaitForSingleObject(finished_event(), CLOSE_WAIT_MS);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void install_console_quit() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  quit_event();
  finished_event();
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

void request_quit() {
  quit_flag.store(true);
  SetEvent(quit_event());
}

HANDLE quit_event() {
  static const HANDLE e = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return e;
}

void program_finished() {
  SetEvent(finished_event());
}

bool quit_seen() {
  return quit_flag.load();
}

}  // namespace platform::win32
