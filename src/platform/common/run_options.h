// The options that record or replay a run, taken from the front of the command line before the
// game sees it: --record FILE, --replay FILE, and --fast with --replay (the replay on a virtual
// clock: no waits, the window shown at the end). Without them nothing is read or written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/common/run_file.h"

namespace platform::run {

struct Options {
  const char* record = nullptr;
  const char* replay = nullptr;
  bool fast = false;
};

// Takes the options from argv[1] on, leaving argv[0] and what follows them as the game's
// command line. nullopt: they were well formed (or absent); otherwise the message for a
// mistake, to be told with status 2.
std::optional<std::string> take_options(int& argc, char**& argv, Options& out);

// Reads a replay file: a missing or unreadable file, one too long, a damaged one, or one that
// another version or another search recorded is refused with one line that says why and
// names both programs where they differ (empty on success).
std::string load_replay(const char* path, RunFile& out);

// Starts the run the options ask for; for a replay, the game's command line becomes the
// recorded one. Empty on success, else the message for status 2 (the run is not started).
std::string start(const Options& options, int& argc, char**& argv, int64_t calendar);

// A program's main in two calls around the game. open_run takes the options and starts the
// run; nullopt to go on, else the status to end with (a mistake or a refused file, told on
// standard error as "dropline: ..."). close_run finishes it: a replay's verdict goes to standard
// error, and a recording that could not be written whole is told there and ends with status 2.
std::optional<int> open_run(int& argc, char**& argv, Options& options, int64_t calendar);
int close_run(const Options& options, int status);

}  // namespace platform::run
