// The floor the Windows game is measured against: the least a Win32 program does to show a
// picture and to know when the pointer leaves it. It opens a window of the game's default size
// (a 4:3 client area three quarters of the screen high, centred), fills it with the game's
// background blue through SetDIBitsToDevice on each WM_PAINT, watches for the pointer's leave
// with TrackMouseEvent, and otherwise waits in GetMessage until it is closed. The leave is
// watched as the plain call does (TME_LEAVE), or with the argument "rest" by the game's own
// watch (win32/input/leave_watch), which looks less often while the pointer rests.
#include <windows.h>

#include <cwchar>
#include <vector>

#include "platform/win32/input/leave_watch.h"

namespace {

bool tracking_leave = false;
bool game_watch = false;

void paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT r;
  GetClientRect(window, &r);
  const int w = r.right, h = r.bottom;
  if (w > 0 && h > 0) {
    std::vector<DWORD> blue(static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF0000AAu);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                      static_cast<UINT>(h), blue.data(), &info, DIB_RGB_COLORS);
  }
  EndPaint(window, &ps);
}

void watch_for_leave(HWND window, LPARAM at) {
  if (game_watch) {
    return platform::win32::leave_watch_moved(
        window, POINT{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))});
  }
  if (tracking_leave) return;
  TRACKMOUSEEVENT t{};
  t.cbSize = sizeof t;
  t.dwFlags = TME_LEAVE;
  t.hwndTrack = window;
  tracking_leave = TrackMouseEvent(&t) != 0;
}

LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT:
      paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEMOVE:
      watch_for_leave(window, lparam);
      return 0;
    case WM_MOUSEHOVER:
      if (game_watch) platform::win32::leave_watch_rested(window);
      return 0;
    case WM_MOUSELEAVE:
      tracking_leave = false;
      if (game_watch) platform::win32::leave_watch_ended();
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR arguments, int) {
  game_watch = std::wcscmp(arguments, L"rest") == 0;
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = window_proc;
  c.hInstance = instance;
  c.hCursor = LoadCursor(nullptr, IDC_ARROW);
  c.lpszClassName = L"Floor";
  if (RegisterClassExW(&c) == 0) return 1;
  const int h = GetSystemMetrics(SM_CYSCREEN) * 3 / 4, w = h * 4 / 3;
  RECT r{0, 0, w, h};
  AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
  const int outer_w = r.right - r.left, outer_h = r.bottom - r.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - outer_w) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - outer_h) / 2;
  HWND window = CreateWindowExW(0, L"Floor", L"Dropline", WS_OVERLAPPEDWINDOW, x, y, outer_w,
                                outer_h, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  ShowWindow(window, SW_SHOWNORMAL);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
  return 0;
}
