// What the process needs before anything else runs: its three standard descriptors open, and
// a write to a closed pipe an error rather than the end of the process.
#pragma once

namespace platform::sdl {

// Started with a standard descriptor closed (2>&-), the next file opened would take its number
// (the window system's connection, say), and text meant for the console would go there. Each
// of 0, 1 and 2 that is closed is pointed at /dev/null. Called first thing in main.
void open_standard_descriptors();
// The closing text on a standard output whose reader has gone is lost, not fatal: SIGPIPE is
// ignored, so the write fails and the program ends as it would.
void ignore_broken_pipes();

}  // namespace platform::sdl
