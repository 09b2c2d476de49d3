#include "platform/sdl/input/quit.h"

#include <SDL.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "platform/platform.h"

namespace platform::sdl {
namespace {

volatile sig_atomic_t quit_flag = 0;
// A signal does not end a sleep in SDL's event queue. The handler writes to this pipe; a
// thread asleep reading it then puts a quit event in the queue, which does.
int wake_pipe[2] = {-1, -1};

extern "C" void on_quit_signal(int sig) {
  if (quit_flag) {
    // Asked twice: the program is not listening, so let the signal do what it normally does.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  quit_flag = 1;
  const int saved = errno;
  const char byte = 1;
  if (wake_pipe[1] >= 0 && write(wake_pipe[1], &byte, 1) < 0) {
    // Nothing to do: the flag is set, and the next poll sees it.
  }
  errno = saved;
}

int SDLCALL wake_on_quit_signal(void*) {
  char byte = 0;
  while (read(wake_pipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  return 0;
}

// pipe and then FD_CLOEXEC, not Linux's pipe2: macOS has only the former. The game starts no
// other program between the two calls, so nothing can inherit the ends in between.
void open_wake_pipe() {
  if (pipe(wake_pipe) != 0) return;
  for (const int fd : wake_pipe) fcntl(fd, F_SETFD, FD_CLOEXEC);
}

void catch_signal(int sig) {
  struct sigaction action {};
  action.sa_handler = on_quit_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

}  // namespace

void install_quit_signals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  open_wake_pipe();
  catch_signal(SIGINT);
  catch_signal(SIGTERM);
}

void start_quit_waker() {
  static bool started = false;
  if (started || wake_pipe[0] < 0) return;
  started = true;
  SDL_Thread* t = SDL_CreateThread(wake_on_quit_signal, "quit signal", nullptr);
  if (t != nullptr) SDL_DetachThread(t);
}

void request_quit() {
  quit_flag = 1;
}

bool quit_seen() {
  return quit_flag != 0;
}

}  // namespace platform::sdl
