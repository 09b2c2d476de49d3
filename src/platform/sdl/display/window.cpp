#include "platform/sdl/display/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/common/display_settings.h"
#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/sdl/audio/audio.h"
#include "platform/sdl/display/frame_fit.h"
#include "platform/sdl/display/icon.h"
#include "platform/sdl/display/present.h"
#include "platform/sdl/display/video_driver.h"
#include "platform/sdl/display/wayland_probe.h"
#include "platform/sdl/display/x11_errors.h"
#include "platform/sdl/input/quit.h"
#include "platform/sdl/runtime/startup_trace.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

constexpr const char* TITLE = "Dropline";
constexpr int FALLBACK_DESKTOP_H = 768;
// The smallest window: room for a 4:3 picture of 320 x 240.
constexpr int MIN_W = 320, MIN_H = 240;
// A held replay looks for the player's close this often (the scheduler wakes for it sooner).
constexpr uint64_t HOLD_WAIT_US = 100000;

struct Display {
  SDL_Window* window = nullptr;
  int windowed_w = 0, windowed_h = 0;  // the window's size before it went full screen
  bool first_frame_shown = false;
};

Display& display() {
  static Display d;
  return d;
}

// Hints that must be in place before the video subsystem starts.
void set_hints() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours set the quit request
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, TITLE);
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", "org.dropline.Dropline", 0);  // the desktop entry's id
  // The window's pixels are SDL's own image of it (on X11 shared with the server), not an
  // OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// SDL falls back to drivers that show nothing when no window system answers; they count as
// no display unless asked for by name (SDL_VIDEODRIVER).
bool shows_nothing() {
  static const char* const blind[] = {"offscreen", "dummy", "evdev"};
  const char* current = SDL_GetCurrentVideoDriver();
  if (current == nullptr) return true;
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr) return false;
  for (const char* name : blind) {
    if (SDL_strcasecmp(current, name) == 0) return true;
  }
  return false;
}

// One line on standard error, for what the player should know about the window.
void report(const std::string& line) {
  std::fprintf(stderr, "dropline: %s\n", line.c_str());
}

// Why there is no display: the window system that did not answer, or what SDL says.
std::string no_display_reason(bool init_failed) {
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  if (x11 != nullptr && *x11 != '\0') return std::string("cannot open display \"") + x11 + "\"";
  if (wayland != nullptr && *wayland != '\0') {
    return std::string("cannot open Wayland display \"") + wayland + "\"";
  }
  if (init_failed && *SDL_GetError() != '\0') return std::string("no display: ") + SDL_GetError();
  return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

// The scale asked for, lowered to what fits the desktop's usable area (without its panels).
int scale_that_fits(Settings& s) {
  SDL_Rect usable{};
  if (s.scale == 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return s.scale;
  return scale_for_desktop(s.scale, usable.w, usable.h, s.notes);
}

Size default_window_size(const Settings& s) {
  if (s.scale > 0) return Size{SCREEN_W * s.scale, SCREEN_H * s.scale};
  SDL_DisplayMode mode{};
  const int desktop_h = SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : FALLBACK_DESKTOP_H;
  const int h = desktop_h * 3 / 4;
  return Size{h * 4 / 3, h};
}

void destroy_window(Display& d) {
  if (d.window != nullptr) x11_window_closing(d.window);
  if (d.window != nullptr) SDL_DestroyWindow(d.window);
  d = Display{};
}

// The settings from the environment, the scale fitted to the desktop, each note reported.
Settings window_settings() {
  Settings s = read_settings();
  s.scale = scale_that_fits(s);
  for (const std::string& note : s.notes) report(note);
  return s;
}

// The window and its presenter; false (the reason reported) when either fails.
bool create_window(Display& d, const Settings& s) {
  const Size size = default_window_size(s);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  d.window = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                              flags);
  if (d.window != nullptr) {
    SDL_SetWindowMinimumSize(d.window, MIN_W, MIN_H);
    const Size most = largest_display();
    if (most.w >= MIN_W && most.h >= MIN_H) SDL_SetWindowMaximumSize(d.window, most.w, most.h);
    startup_step("window creation");
    set_window_icon(d.window);
    startup_step("icon");
    const bool opened = presenter_open(d.window, s.scale > 0, s.trace_startup);
    startup_step("presenter");
    if (opened) return true;
  }
  report(std::string("cannot open the window: ") + SDL_GetError());
  destroy_window(d);
  return false;
}

}  // namespace

bool window_open() {
  return display().window != nullptr;
}

// Desktop full screen and back. Leaving it, the window is given back the size it had, so the
// picture never stays laid out for the whole screen (without a window manager the window
// itself may not have changed at all).
void toggle_fullscreen() {
  Display& d = display();
  if (d.window == nullptr) return;
  const bool full = (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) != 0;
  if (full) {
    SDL_SetWindowFullscreen(d.window, 0);
    if (d.windowed_w > 0) SDL_SetWindowSize(d.window, d.windowed_w, d.windowed_h);
  } else {
    SDL_GetWindowSize(d.window, &d.windowed_w, &d.windowed_h);
    SDL_SetWindowFullscreen(d.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  layout_changed();
}

Size largest_display() {
  Size most{0, 0};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(i, &mode) != 0) continue;
    most.w = std::max(most.w, mode.w);
    most.h = std::max(most.h, mode.h);
  }
  return most;
}

void keep_within_displays() {
  Display& d = display();
  if (d.window == nullptr || (SDL_GetWindowFlags(d.window) & SDL_WINDOW_FULLSCREEN) != 0) return;
  const Size most = largest_display();
  int w = 0, h = 0;
  SDL_GetWindowSize(d.window, &w, &h);
  if (most.w <= 0 || most.h <= 0 || (w <= most.w && h <= most.h)) return;
  SDL_SetWindowSize(d.window, std::min(w, most.w), std::min(h, most.h));
}

void frame_shown() {
  Display& d = display();
  if (d.window == nullptr || d.first_frame_shown) return;
  d.first_frame_shown = true;
  SDL_ShowCursor(SDL_DISABLE);  // the program draws its own pointer, from the first frame on
  startup_step("system pointer hidden");
  audio_open();
  startup_step("speaker worker start");
}

Point window_to_frame(int x, int y) {
  const Display& d = display();
  int win_w = 1, win_h = 1, out_w = 1, out_h = 1;
  SDL_GetWindowSize(d.window, &win_w, &win_h);
  output_size(out_w, out_h);
  // The centre of the window point, in output pixels (they differ on high-DPI screens).
  const double px = (x + 0.5) * out_w / (win_w > 0 ? win_w : 1);
  const double py = (y + 0.5) * out_h / (win_h > 0 ? win_h : 1);
  return output_to_frame(frame_rect(), px, py);
}

// The process ends here, its output flushed (a recording stops where it is, as a killed one
// does), without tearing the program down under SDL's and the sound's threads.
void end_if_display_lost() {
  const Display& d = display();
  if (d.window == nullptr || !wayland_connection_broken(d.window)) return;
  report("the Wayland compositor has gone away");
  std::fflush(nullptr);
  std::_Exit(1);
}

}  // namespace platform::sdl

namespace platform {

bool display_available() {
  sdl::install_quit_signals();
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  sdl::startup_step("the program's own set-up");
  sdl::set_hints();
  if (SDL_getenv("DISPLAY") != nullptr) sdl::x11_errors_install();
  SDL_SetMainReady();
  sdl::startup_step("hints, X11 error handler");
  const std::string unusable = sdl::steer_video_driver();
  sdl::startup_step("Wayland probe, video driver choice");
  if (!unusable.empty()) {
    sdl::report(unusable);
    return false;
  }
  const bool init_failed = SDL_InitSubSystem(SDL_INIT_VIDEO) != 0;
  sdl::startup_step("SDL_Init video");
  if (!init_failed && !sdl::shows_nothing()) {
    sdl::start_quit_waker();
    return true;
  }
  sdl::report(sdl::no_display_reason(init_failed));
  SDL_Quit();
  return false;
}

namespace sdl {

bool replay_end_held = false;

void hold_replay_end() {
  if (!replay_end_held) return;
  replay_end_held = false;
  scheduler().use_virtual_clock(false);
  std::fputs("dropline: the replay has ended; close the window to leave\n", stderr);
  while (!quit_seen()) scheduler().wait(HOLD_WAIT_US);
  display_close();
}

}  // namespace sdl

bool display_open() {
  if (!display_available()) return false;
  sdl::Display& d = sdl::display();
  if (d.window != nullptr) return true;
  Settings settings = sdl::window_settings();
  sdl::startup_step("settings, desktop bounds");
  if (!sdl::create_window(d, settings)) return false;
  sdl::keep_frame_on_desktop(d.window, settings);
  SDL_StopTextInput();  // keys are read as presses, no text editing
  sdl::startup_step("window set-up: frame fit, keys");
  return true;
}

void display_close() {
  // A replay keeps its last frame in the window until the player closes it (hold_replay_end).
  if (run::replaying() && !sdl::quit_seen()) {
    sdl::replay_end_held = true;
    return;
  }
  sdl::audio_close();
  sdl::presenter_close();
  sdl::destroy_window(sdl::display());
  // A sound system that never answered holds SDL's audio side, and shutting SDL down would
  // wait for it: the process then ends with SDL as it is.
  if (!sdl::audio_abandoned()) SDL_Quit();
}

}  // namespace platform
