// The page's entry: the program runs as main, its arguments taken from the page's address
// (runtime/page_state.js); every wait gives the page its turn (time/sleep.js). Every run is
// recorded to a file the page can save, or replays one the page was given.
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
