// What the environment asks of the window: DROPLINE_FULLSCREEN starts full screen (1, 0, true,
// false, yes, no), DROPLINE_SCALE=N (1 to 8) shows square pixels at N times,
// DROPLINE_TRACE_STARTUP reports each step of the start-up and the time of the first frames on
// standard error. A value that is not understood leaves the default and a line saying so, for
// standard error.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr int MAX_SCALE = 8;

struct Settings {
  bool fullscreen = false;
  int scale = 0;  // 0: the 4:3 picture fitted to the window
  bool trace_startup = false;
  std::vector<std::string> notes;  // one line each, for standard error
};

Settings read_settings();
// The same from the values given (nullptr: the variable is not set).
Settings settings_from(const char* fullscreen, const char* scale, const char* trace_startup);

// N for a whole number from 1 to MAX_SCALE written in decimal digits only, else nothing.
std::optional<int> parse_scale(std::string_view text);
// On for 1, true, yes; off for 0, false, no (letters in either case); else nothing.
std::optional<bool> parse_switch(std::string_view text);

// The largest scale from 1 to `scale` whose 640N x 350N window fits in usable_w x usable_h, 0
// when not even 1 fits.
int fitting_scale(int scale, int usable_w, int usable_h);
// The window's scale on a desktop of usable_w x usable_h: `scale`, or lowered to what fits,
// with a line in notes saying so. 0 (the fitted 4:3 picture) when not even 1 fits.
int scale_for_desktop(int scale, int usable_w, int usable_h, std::vector<std::string>& notes);

}  // namespace platform
