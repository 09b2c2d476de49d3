// The page's replaying program: the game built as the page's own program (runtime/main.cpp) is,
// with the recorded runs' reader, their comparison and the verdict besides. The page fetches it
// only for a run it is asked to replay (runtime/page_state.js puts the run among the program's
// files and asks for --replay NAME, with --fast to play it at once); the verdict goes to
// standard error, which the page shows.
#include <ctime>

#include "platform/common/run_options.h"
#include "platform/web/time/clock.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::run::Options run;
  if (const auto status = platform::run::open_run(argc, argv, run, std::time(nullptr))) {
    return *status;
  }
  if (run.fast) platform::web::use_virtual_clock(true);
  return platform::run::close_run(run, dropline_main(argc, argv));
}
