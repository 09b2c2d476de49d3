// Full screen as a borderless window over the whole of the window's monitor, and back to the
// style and placement it had before, exactly.
#pragma once

#include <windows.h>

namespace platform::win32 {

void toggle_fullscreen();
// A full-screen window that something sized or moved off its monitor is fitted to it again:
// a window manager under Wine may answer the change of style late, with the old size, after
// the window took the monitor's; a change of the display's resolution leaves the old size.
// At most a few times in a row, so that a window manager that insists is not fought.
// Called once a window position has changed (posted, so never inside the change itself).
void keep_covering();
// The display's resolution changed: the window is fitted again, the count begun anew.
void display_changed();
bool is_fullscreen();
// The window is gone: full screen is forgotten.
void fullscreen_forget();

}  // namespace platform::win32
