// The quit request: the window closed, Ctrl+Q, or SIGINT / SIGTERM. The game acts on it as QUIT at
// its next poll; a second signal ends the process at once, for a program that no longer polls.
#pragma once

namespace platform::sdl {

// Installs our own SIGINT and SIGTERM handlers (once); they only set the request, so it holds
// before the window opens, after it closes and in the middle of any wait.
void install_quit_signals();
// Starts (once) the thread that ends a sleep in SDL's event queue at a quit signal, and so makes
// the process one of several threads: called once SDL's video has started, before the first
// sleep, since from then on every character the C library reads for Xlib takes a lock (SDL's
// start reads the keyboard's compose table so). A signal before then is seen at the next poll.
void start_quit_waker();
void request_quit();
// The machine's own request, whatever a replayed run says.
bool quit_seen();

}  // namespace platform::sdl
