// What the environment asks of the window: DROPLINE_FULLSCREEN=1 starts full screen,
// DROPLINE_SCALE=N (1 to 8) shows square pixels at N times, DROPLINE_TRACE_STARTUP=1 reports
// the time of the first frames on standard error.
#pragma once

namespace platform {

struct Settings {
  bool fullscreen = false;
  int scale = 0;  // 0: the 4:3 picture fitted to the window
  bool trace_startup = false;
};

Settings read_settings();

// N when text is a whole number from 1 to 8, else 0.
int parse_scale(const char* text);

}  // namespace platform
