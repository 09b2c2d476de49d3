#include "platform/win32/display/window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/common/display_settings.h"
#include "platform/common/event_look.h"
#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/win32/audio/speaker.h"
#include "platform/win32/display/fullscreen.h"
#include "platform/win32/display/icon.h"
#include "platform/win32/display/present.h"
#include "platform/win32/input/keys.h"
#include "platform/win32/input/pointer.h"
#include "platform/win32/input/quit.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

constexpr const wchar_t* CLASS_NAME = L"Dropline";
constexpr const wchar_t* TITLE = L"Dropline";
constexpr DWORD STYLE = WS_OVERLAPPEDWINDOW;
// The smallest client area: room for a 4:3 picture of 320 x 240.
constexpr int MIN_W = 320, MIN_H = 240;
// Posted after each change of the window's place: full screen is checked once it has settled.
constexpr UINT WM_KEEP_COVERING = WM_APP + 1;
// Posted after a resize from outside was held at the smallest size (hold_min_size), for the
// same size at most this many times in a row.
constexpr UINT WM_SHOW_MIN_SIZE = WM_APP + 2;
constexpr int MAX_REFUSED_SHOWN = 3;
// A held replay looks for the player's close this often (a close wakes the wait at once).
constexpr uint64_t HOLD_WAIT_US = 100000;
// Each look at the message queue is a call into the system (under Wine a round trip to its
// server: tens of microseconds, and milliseconds on a busy machine), so a loop of polls looks
// at most once a millisecond (common/event_look.h), as does a replay played at once, whose
// tens of thousands of reads would otherwise take as many looks.

struct Display {
  HWND window = nullptr;
  HICON icon = nullptr;          // the task switcher's
  HICON small_icon = nullptr;    // the title bar's
  bool replay_end_held = false;  // a replay ended with the window kept open
  SIZE refused{};                // the last size held at the smallest (hold_min_size)
  int refused_times = 0;         // how many times in a row it was asked for
  bool showing_min_size = false;
};

Display& display() {
  static Display d;
  return d;
}

void report(const std::string& line) {
  std::fprintf(stderr, "dropline: %s\n", line.c_str());
}

SIZE outer_size(int client_w, int client_h) {
  // The rectangle grows outwards from the client area, so left and top turn negative and the size
  // is a difference: borders of 8 and a top of 31 make 320 x 240 into 336 x 279.
  RECT r{0, 0, client_w, client_h};
  AdjustWindowRectEx(&r, STYLE, FALSE, 0);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void min_size(MINMAXINFO& info) {
  const SIZE s = outer_size(MIN_W, MIN_H);
  info.ptMinTrackSize.x = s.cx;
  info.ptMinTrackSize.y = s.cy;
}

// Windows's own sizing stops at WM_GETMINMAXINFO's size, but a resize from outside does not:
// under Wine a window manager's or a tool's resize of the X window comes as a SetWindowPos to
// whatever size it was. Such a size is raised to the smallest here (a minimized window's
// excepted); true when it was.
bool raise_to_min_size(HWND window, WINDOWPOS& pos) {
  if (IsIconic(window)) return false;
  const SIZE least = outer_size(MIN_W, MIN_H);
  if (pos.cx >= least.cx && pos.cy >= least.cy) return false;
  pos.cx = std::max<int>(pos.cx, least.cx);
  pos.cy = std::max<int>(pos.cy, least.cy);
  return true;
}

// A size below the smallest is raised to it, and the X window, left at the size refused, is
// then told the size kept (show_min_size, posted: Wine tells the X server a window's size only
// outside the X event it is handling). The same size refused again and again is a window
// manager that insists on it: it is answered a few times in a row, then not fought.
void hold_min_size(HWND window, WINDOWPOS& pos) {
  Display& d = display();
  if (d.showing_min_size || (pos.flags & SWP_NOSIZE) != 0) return;
  const SIZE asked{pos.cx, pos.cy};
  if (!raise_to_min_size(window, pos)) {
    d.refused_times = 0;
    return;
  }
  const bool again = d.refused_times > 0 && asked.cx == d.refused.cx && asked.cy == d.refused.cy;
  d.refused_times = again ? d.refused_times + 1 : 1;
  d.refused = asked;
  if (d.refused_times <= MAX_REFUSED_SHOWN) PostMessageW(window, WM_SHOW_MIN_SIZE, 0, 0);
}

// The size the window has, set again: the same as Windows has it, so SWP_FRAMECHANGED keeps the
// call from being taken for no change.
void show_min_size(HWND window) {
  Display& d = display();
  RECT r;
  if (!GetWindowRect(window, &r)) return;
  d.showing_min_size = true;
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  d.showing_min_size = false;
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (on_pointer_message(window, message, wparam, lparam)) return 0;
  if (on_key_message(message, wparam, lparam)) return 0;
  switch (message) {
    case WM_CLOSE:
      request_quit();
      return 0;
    case WM_SIZE:
      layout_changed();
      return 0;
    case WM_WINDOWPOSCHANGING:
      hold_min_size(window, *reinterpret_cast<WINDOWPOS*>(lparam));
      break;
    case WM_SHOW_MIN_SIZE:
      show_min_size(window);
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (is_fullscreen()) PostMessageW(window, WM_KEEP_COVERING, 0, 0);
      break;
    case WM_KEEP_COVERING:
      keep_covering();
      return 0;
    case WM_DISPLAYCHANGE:
      display_changed();
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      window_needs_frame();
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the present paints the bars
    case WM_GETMINMAXINFO:
      min_size(*reinterpret_cast<MINMAXINFO*>(lparam));
      return 0;
    case WM_SETCURSOR:
      if (on_set_cursor(lparam)) return TRUE;
      break;
    case WM_KILLFOCUS:
      forget_buttons();
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool register_class() {
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.style = CS_HREDRAW | CS_VREDRAW;
  c.lpfnWndProc = window_proc;
  c.hInstance = GetModuleHandleW(nullptr);
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.lpszClassName = CLASS_NAME;
  // The class outlives display_close, so a second display_open finds it registered already and
  // goes on.
  return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

RECT work_area() {
  RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

// The settings from the environment, the scale fitted to the work area, each note reported.
Settings window_settings() {
  Settings s = read_settings();
  const RECT area = work_area();
  if (s.scale > 0)
    s.scale = scale_for_desktop(s.scale, area.right - area.left, area.bottom - area.top, s.notes);
  for (const std::string& note : s.notes) report(note);
  return s;
}

SIZE client_size(const Settings& s) {
  if (s.scale > 0) return SIZE{SCREEN_W * s.scale, SCREEN_H * s.scale};
  // On a desktop 1080 high, h is 810 and the client area 1080 x 810.
  const int h = GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
  return SIZE{h * 4 / 3, h};
}

HWND create_window(const Settings& s) {
  const SIZE client = client_size(s);
  const SIZE outer = outer_size(client.cx, client.cy);
  const RECT area = work_area();
  // Centred in the work area; a window larger than it starts at the left and top edges, so the
  // title bar stays within reach.
  const int x = area.left + std::max<int>((area.right - area.left - outer.cx) / 2, 0);
  const int y = area.top + std::max<int>((area.bottom - area.top - outer.cy) / 2, 0);
  return CreateWindowExW(0, CLASS_NAME, TITLE, STYLE, x, y, outer.cx, outer.cy, nullptr, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

// WM_SETICON leaves the icons ours to destroy, so both handles are kept until display_close, which
// destroys the window first.
void set_icons(Display& d) {
  d.icon = make_window_icon(GetSystemMetrics(SM_CXICON));
  d.small_icon = make_window_icon(GetSystemMetrics(SM_CXSMICON));
  if (d.icon != nullptr) {
    SendMessageW(d.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(d.icon));
  }
  if (d.small_icon != nullptr) {
    SendMessageW(d.window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(d.small_icon));
  }
}

EventLook& queue_look() {
  static EventLook look;
  return look;
}

void dispatch_waiting() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      request_quit();
      continue;
    }
    translate_key(m);
    DispatchMessageW(&m);
  }
}

}  // namespace

bool window_open() {
  return display().window != nullptr;
}

HWND window_handle() {
  return display().window;
}

void take_events() {
  if (queue_look().due(clock_us())) dispatch_waiting();
}

void take_events_now() {
  queue_look().taken(clock_us());
  dispatch_waiting();
}

Point client_to_frame(int x, int y) {
  // Half a pixel on, so that the middle of the client pixel is mapped, not its corner.
  return output_to_frame(frame_rect(), x + 0.5, y + 0.5);
}

void hold_replay_end() {
  if (!display().replay_end_held) return;
  display().replay_end_held = false;
  play_at_once(false);
  report("the replay has ended; close the window to leave");
  while (!quit_seen()) scheduler().wait(HOLD_WAIT_US);
  platform::display_close();
}

}  // namespace platform::win32

namespace platform {

bool display_available() {
  win32::install_console_quit();
  return GetSystemMetrics(SM_CXSCREEN) > 0 && GetSystemMetrics(SM_CYSCREEN) > 0;
}

bool display_open() {
  win32::Display& d = win32::display();
  if (d.window != nullptr) return true;
  if (!display_available() || !win32::register_class()) return false;
  const Settings s = win32::window_settings();
  d.window = win32::create_window(s);
  if (d.window == nullptr) {
    win32::report("cannot open the window (error " + std::to_string(GetLastError()) + ")");
    return false;
  }
  win32::set_icons(d);
  // Opened before the window is shown, since showing it brings size and paint messages that ask
  // for a layout and a frame.
  win32::presenter_open(d.window, s.scale > 0, s.trace_startup);
  ShowWindow(d.window, SW_SHOWNORMAL);
  if (s.fullscreen) win32::toggle_fullscreen();
  win32::speaker_open();
  return true;
}

void display_close() {
  win32::Display& d = win32::display();
  // A replay keeps its last frame in the window until the player closes it (hold_replay_end).
  if (run::replaying() && d.window != nullptr && !win32::quit_seen()) {
    d.replay_end_held = true;
    return;
  }
  win32::speaker_close();
  win32::presenter_close();
  if (d.window != nullptr) DestroyWindow(d.window);
  if (d.icon != nullptr) DestroyIcon(d.icon);
  if (d.small_icon != nullptr) DestroyIcon(d.small_icon);
  win32::fullscreen_forget();
  d = win32::Display{};
  win32::take_events();
}

}  // namespace platform
