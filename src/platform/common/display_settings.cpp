/*
 * Turns the text of three environment variables into Settings, and cuts a wanted scale down to
 * what the desktop can hold. read_settings() fetches the values and settings_from() does the work
 * on plain strings, so the rules can be run without touching the environment. A value that is not
 * understood stops nothing: it yields the default and adds a line to the notes, which are left for
 * the caller to show. scale_for_desktop() appends to a list of the same kind.
 */
#include "platform/common/display_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "core/shown_text.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Only text is lowered, so word must be given in lower case; a difference in length counts as no
// match.
bool same_letters(std::string_view text, std::string_view word) {
  return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// The value as it came, made safe to show (one line, nothing a terminal acts on, cut short).
std::string quoted(const char* name, const char* value) {
  return std::string(name) + "=\"" + shown_text(value) + "\"";
}

// An unset or empty variable is the default, silently; a value not understood is the default
// with a note.
bool read_switch(const char* name, const char* value, std::vector<std::string>& notes) {
  if (value == nullptr || *value == '\0') return false;
  if (const std::optional<bool> on = parse_switch(value)) return *on;
  notes.push_back(quoted(name, value) +
                  " is not understood: it takes 1, 0, true, false, yes or no; it stays off");
  return false;
}

int read_scale(const char* value, std::vector<std::string>& notes) {
  if (value == nullptr || *value == '\0') return 0;
  if (const std::optional<int> n = parse_scale(value)) return *n;
  notes.push_back(quoted("DROPLINE_SCALE", value) + " is not understood: it takes a whole number " +
                  "from 1 to " + std::to_string(MAX_SCALE) +
                  "; the window opens at its default size");
  return 0;
}

}  // namespace

std::optional<int> parse_scale(std::string_view text) {
  int n = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  // from_chars stops at the first character that is not a digit, so "2x" leaves at short of end
  // and is refused; a number too big for an int comes back as an error.
  const auto [at, error] = std::from_chars(text.data(), end, n);
  if (error != std::errc{} || at != end || n < 1 || n > MAX_SCALE) return std::nullopt;
  return n;
}

std::optional<bool> parse_switch(std::string_view text) {
  for (std::string_view word : {"1", "true", "yes"}) {
    if (same_letters(text, word)) return true;
  }
  for (std::string_view word : {"0", "false", "no"}) {
    if (same_letters(text, word)) return false;
  }
  return std::nullopt;
}

Settings settings_from(const char* fullscreen, const char* scale, const char* trace_startup) {
  Settings s;
  // The notes come out in the order of these three calls.
  s.fullscreen = read_switch("DROPLINE_FULLSCREEN", fullscreen, s.notes);
  s.scale = read_scale(scale, s.notes);
  s.trace_startup = read_switch("DROPLINE_TRACE_STARTUP", trace_startup, s.notes);
  return s;
}

Settings read_settings() {
  return settings_from(std::getenv("DROPLINE_FULLSCREEN"), std::getenv("DROPLINE_SCALE"),
                       std::getenv("DROPLINE_TRACE_STARTUP"));
}

int fitting_scale(int scale, int usable_w, int usable_h) {
  // Whole-number division on both axes, the tighter one deciding: 1920 x 1040 gives 3 and 2, so 2.
  const int most = std::min(usable_w / SCREEN_W, usable_h / SCREEN_H);
  return std::clamp(std::min(scale, most), 0, MAX_SCALE);
}

int scale_for_desktop(int scale, int usable_w, int usable_h, std::vector<std::string>& notes) {
  // 0 means no scale was asked for, so there is nothing to report.
  if (scale <= 0) return 0;
  const int fits = fitting_scale(scale, usable_w, usable_h);
  if (fits == scale) return scale;
  const std::string wanted = "DROPLINE_SCALE=" + std::to_string(scale) + " (" +
                             std::to_string(SCREEN_W * scale) + " x " +
                             std::to_string(SCREEN_H * scale) + ") does not fit the desktop (" +
                             std::to_string(usable_w) + " x " + std::to_string(usable_h) + ")";
  // Scale 4 on a 1920 x 1040 desktop would need 2560 x 1400, so the note names scale 2 and 2 is
  // returned.
  notes.push_back(wanted + (fits > 0 ? "; the window opens at scale " + std::to_string(fits)
                                     : "; the window opens at its default size"));
  return fits;
}

}  // namespace platform
