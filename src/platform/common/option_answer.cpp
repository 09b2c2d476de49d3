/*
 * Flushes straight after writing, so that a failure hidden by buffering still decides the returned
 * status.
 */
#include "platform/common/option_answer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

int answer_option_text(const char* text) {
  // Clears any stale errno; EIO stands in if none is set.
  errno = 0;
  const bool written = std::fputs(text, stdout) >= 0;
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return 0;
  std::fprintf(stderr, "dropline: standard output cannot be written: %s\n",
               std::strerror(errno != 0 ? errno : EIO));
  return 2;
}

}  // namespace platform
