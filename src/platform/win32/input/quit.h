// The quit request: the window closed, Ctrl+Q, or Ctrl+C, Ctrl+Break or the console closed.
// The game acts on it as QUIT at its next poll. The console's events come on a thread of
// their own; they set the request and an event that ends any sleep of the program at once.
// A second Ctrl+C ends the process, for a program that no longer polls.
#pragma once

#include <windows.h>

namespace platform::win32 {

void install_console_quit();
void request_quit();
// Set once a quit is asked for; the program's sleeps wait on it besides their messages.
HANDLE quit_event();
// The program has written its closing text and is about to end: a console close may go on.
void program_finished();
// The machine's own request, whatever a replayed run says (the game's quit_requested() is the
// run's answer).
bool quit_seen();

}  // namespace platform::win32
