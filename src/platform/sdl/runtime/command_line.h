// The options the desktop program answers before the game starts: --help (or -h) prints a
// short usage, --version the program's name and version; both end the program with status 0
// and need no display. Only these exact first arguments count: any other is the game's (a
// first argument beginning with a capital D starts the search trace; the rest are ignored).
#pragma once

#include <optional>

namespace platform::sdl {

// The exit status when the first argument was one of the options (its text written to
// standard output), nothing when the game is to start.
std::optional<int> answer_option(int argc, char** argv);

}  // namespace platform::sdl
