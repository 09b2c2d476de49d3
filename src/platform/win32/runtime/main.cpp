// The game's process entry on Windows: the console and its quit events set up, the timer made
// precise to the millisecond for the run, --version answered, a run recorded or replayed when
// asked, then everything else happens in the program's own entry function.
#include <windows.h>
// After windows.h, which it needs.
#include <mmsystem.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/version.h"
#include "platform/common/option_answer.h"
#include "platform/common/run_options.h"
#include "platform/win32/display/window.h"
#include "platform/win32/input/quit.h"
#include "platform/win32/runtime/console.h"
#include "platform/win32/time/clock.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::win32::console_setup();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    return platform::answer_option_text("dropline " DROPLINE_VERSION "\n");
  }
  platform::run::Options run;
  if (const auto status = platform::run::open_run(argc, argv, run, std::time(nullptr))) {
    return *status;
  }
  if (run.fast) platform::win32::play_at_once(true);
  platform::win32::install_console_quit();
  timeBeginPeriod(1);
  const int status = platform::run::close_run(run, dropline_main(argc, argv));
  platform::win32::hold_replay_end();
  timeEndPeriod(1);
  std::fflush(stdout);
  platform::win32::program_finished();
  return status;
}
