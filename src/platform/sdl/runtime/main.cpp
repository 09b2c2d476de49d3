// The game's process entry: the process made safe to run, the desktop options answered, a run
// recorded or replayed when asked, then everything else happens in the program's own entry
// function.
#include <ctime>

#include "platform/common/run_options.h"
#include "platform/sdl/display/window.h"
#include "platform/sdl/runtime/command_line.h"
#include "platform/sdl/runtime/process_setup.h"
#include "platform/sdl/runtime/startup_trace.h"
#include "platform/sdl/time/clock.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::sdl::open_standard_descriptors();  // before anything opens a file
  platform::sdl::ignore_broken_pipes();
  platform::sdl::startup_step("loading: exec to main");
  if (const auto status = platform::sdl::answer_option(argc, argv)) return *status;
  platform::run::Options run;
  if (const auto status = platform::run::open_run(argc, argv, run, std::time(nullptr))) {
    return *status;
  }
  if (run.fast) platform::sdl::scheduler().use_virtual_clock(true);
  const int status = platform::run::close_run(run, dropline_main(argc, argv));
  platform::sdl::hold_replay_end();
  return status;
}
