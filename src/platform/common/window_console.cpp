// The console of a game in a window (the desktop, Windows): standard output, flushed at once so
// that it shows (and reaches a pipe) in the order the program writes it. Announcements have no
// channel there: a window has none for a line a screen reader would read out (the page has its
// live region), so they are dropped.
#include <cstdio>

#include "platform/platform.h"

namespace platform {

void console_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void announce(std::string_view) {}

}  // namespace platform
