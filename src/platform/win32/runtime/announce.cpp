// Announcements on Windows: as on the Linux desktop, a window has no channel here for a line a
// screen reader would read out (the page has its live region), so they are dropped.
// Deliberately a no-op.
#include "platform/platform.h"

namespace platform {

void announce(std::string_view) {}

}  // namespace platform
