// The page's program: its arguments come from the page's address (runtime/page_state.js), and
// every wait gives the page its turn (time/sleep.js). Every run is recorded, into one of the
// program's files in memory (runtime/files.js) that the page can save once the run has ended.
// Replaying a run is another program's (runtime/replay_main.cpp), fetched only when the page is
// asked to replay one, so that the reader of run files, the comparison and the verdict are no
// part of what the page loads before its first frame.
#include <cstdio>
#include <ctime>

#include "platform/common/run_options.h"
#include "platform/common/run_session.h"
#include "shell/entry.h"

namespace {

constexpr int REFUSED = 2;

// One line on standard error, "dropline: " first, as the replaying program tells a mistake.
int refuse(const char* what, const char* why) {
  std::fputs("dropline: ", stderr);
  std::fputs(what, stderr);
  std::fputs(why, stderr);
  std::fputs("\n", stderr);
  return REFUSED;
}

}  // namespace

int main(int argc, char** argv) {
  platform::run::Options run;
  if (const auto mistake = platform::run::take_options(argc, argv, run)) {
    return refuse(mistake->c_str(), "");
  }
  if (run.replay != nullptr) return refuse(run.replay, ": this program records runs, not replays");
  if (run.record != nullptr) {
    std::FILE* file = std::fopen(run.record, "wb");
    if (file == nullptr) return refuse(run.record, ": it could not be opened for writing");
    platform::run::begin_recording(file, std::time(nullptr), argc > 1 ? argv[1] : nullptr);
  }
  const int status = platform::run::finish(dropline_main(argc, argv));
  if (run.record != nullptr && platform::run::recording_failed()) {
    return refuse(run.record, ": the run could not be written whole");
  }
  return status;
}
