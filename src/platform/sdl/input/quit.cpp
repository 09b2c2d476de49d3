#include "platform/sdl/input/quit.h"

#include <signal.h>

#include "platform/platform.h"

namespace platform::sdl {
namespace {

volatile sig_atomic_t quit_flag = 0;

extern "C" void on_quit_signal(int sig) {
  if (quit_flag) {
    // Asked twice: the program is not listening, so let the signal do what it normally does.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  quit_flag = 1;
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
  catch_signal(SIGINT);
  catch_signal(SIGTERM);
}

void request_quit() {
  quit_flag = 1;
}

}  // namespace platform::sdl

namespace platform {

bool quit_requested() {
  return sdl::quit_flag != 0;
}

}  // namespace platform
