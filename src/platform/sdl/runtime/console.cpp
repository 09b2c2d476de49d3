// Text for the console: standard output, flushed at once so that it shows (and reaches a pipe)
// in the order the program writes it.
#include <cstdio>

#include "platform/platform.h"

namespace platform {

void console_write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace platform
