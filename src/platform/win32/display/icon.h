// The window's icon: the player's piece, from the icon tool's pixels (common/window_icon.h), so
// the title bar and the task switcher show the same piece as the other builds. The system asks
// for two sizes (the small icon of the title bar, the large one of the task switcher); each is
// made from the smallest image at least that large.
#pragma once

#include <windows.h>

#include "platform/common/window_icon.h"

namespace platform::win32 {

// The icon for a square of `side` pixels as a Windows icon (nullptr when it cannot be made);
// the caller destroys it.
HICON make_window_icon(int side);

}  // namespace platform::win32
