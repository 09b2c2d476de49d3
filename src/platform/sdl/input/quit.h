// The quit request: the window closed, Ctrl+Q, or SIGINT / SIGTERM. The game acts on it as QUIT at
// its next poll; a second signal ends the process at once, for a program that no longer polls.
#pragma once

namespace platform::sdl {

// Installs our own SIGINT and SIGTERM handlers (once); they only set the request, so it holds
// before the window opens, after it closes and in the middle of any wait.
void install_quit_signals();
void request_quit();
// The machine's own request, whatever a replayed run says.
bool quit_seen();

}  // namespace platform::sdl
