// The window's icon: the player's piece, drawn at build time by the game's own drawing. The
// icon tool (tools/dropline_icon.cpp) writes the pixels as a generated source that defines
// these; each desktop backend hands them to its window system.
#pragma once

namespace platform {

struct IconImage {
  int width, height;
  const unsigned char* rgba;  // width x height pixels of 4 bytes (R, G, B, A), top row first
};
// Generated: the icon at each size a task bar or title bar may want, smallest first.
extern const IconImage window_icons[];
extern const int window_icon_count;

inline const IconImage& largest_window_icon() {
  return window_icons[window_icon_count - 1];
}

}  // namespace platform
