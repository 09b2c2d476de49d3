// The window's icon: the player's piece, drawn at build time by the game's own drawing (the
// icon tool writes the pixels as a generated source), so the title bar and the task switcher
// show the same piece as the other builds.
#pragma once

#include <windows.h>

namespace platform::win32 {

struct IconImage {
  int width, height;
  const unsigned char* rgba;  // width x height pixels of 4 bytes (R, G, B, A), top row first
};
extern const IconImage window_icon;  // generated

// The icon as a Windows icon (nullptr when it cannot be made); the caller destroys it.
HICON make_window_icon();

}  // namespace platform::win32
