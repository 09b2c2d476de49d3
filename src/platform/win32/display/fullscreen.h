// Full screen as a borderless window over the whole of the window's monitor, and back to the
// style and placement it had before, exactly.
#pragma once

#include <windows.h>

namespace platform::win32 {

void toggle_fullscreen();
bool is_fullscreen();
// The window is gone: full screen is forgotten.
void fullscreen_forget();

}  // namespace platform::win32
