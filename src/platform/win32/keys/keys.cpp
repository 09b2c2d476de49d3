/*
 * Feeds one key queue from two kinds of message: WM_CHAR gives ASCII characters, and key-downs
 * that type nothing give codes above them. A message must go through translate_key before
 * on_key_message sees it, since TranslateMessage is what posts the WM_CHAR. Both apply the same
 * tests for the window and quit keys, so these act without also typing a character. The program's
 * reads pump the messages first, then look at the queue.
 */
#include "platform/win32/keys/keys.h"

#include "platform/common/key_queue.h"
#include "platform/platform.h"
#include "platform/win32/console/quit.h"
#include "platform/win32/display/fullscreen.h"
#include "platform/win32/display/window.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

constexpr LPARAM REPEAT_BIT = LPARAM{1} << 30;
constexpr LPARAM ALT_BIT = LPARAM{1} << 29;

// The state is that of the message being handled, not of this instant; the high bit means down.
bool held(int vk) {
  return (GetKeyState(vk) & 0x8000) != 0;
}

bool is_key_down(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool is_window_key(WPARAM vk, LPARAM lparam) {
  return vk == VK_F11 || (vk == VK_RETURN && (lparam & ALT_BIT) != 0);
}

// Alt rules the key out because AltGr counts as Ctrl+Alt, and AltGr+Q types @ on some layouts.
bool is_quit_key(WPARAM vk, LPARAM lparam) {
  return vk == 'Q' && held(VK_CONTROL) && (lparam & ALT_BIT) == 0 && !held(VK_LWIN) &&
         !held(VK_RWIN);
}

bool types_character(WPARAM vk) {
  return MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR) != 0;
}

}  // namespace

// The 256 keeps these codes clear of ASCII: VK_LEFT, 37, becomes 293. Modifiers and locks give 0,
// which is not queued.
int named_key_code(unsigned vk) {
  switch (vk) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_CAPITAL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return 0;
    default:
      return 256 + static_cast<int>(vk);
  }
}

void translate_key(const MSG& m) {
  if (is_key_down(m.message) &&
      (is_window_key(m.wParam, m.lParam) || is_quit_key(m.wParam, m.lParam))) {
    return;
  }
  TranslateMessage(&m);
}

bool on_key_message(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CHAR) {
    if (wparam > 0 && wparam < 128) key_queue_push(key_queue(), static_cast<int>(wparam));
    return true;
  }
  if (!is_key_down(message)) return false;
  if (is_window_key(wparam, lparam)) {
    // Auto-repeat is ignored, or a held F11 would keep switching back and forth.
    if ((lparam & REPEAT_BIT) == 0) toggle_fullscreen();
    return true;
  }
  if (is_quit_key(wparam, lparam)) {
    request_quit();
    return true;
  }
  if (types_character(wparam)) return false;  // its WM_CHAR follows
  const int code = named_key_code(static_cast<unsigned>(wparam));
  if (code != 0) key_queue_push(key_queue(), code);
  return message == WM_KEYDOWN;  // Alt+key goes on to the system (Alt+F4)
}

}  // namespace platform::win32

namespace platform {

bool win32::keys_queued() {
  return key_queue().count > 0;
}

bool key_waiting() {
  win32::pump_messages();
  // A program that only loops here for a key still gets its frames shown.
  win32::scheduler().present_if_due();
  return key_queue().count > 0;
}

int read_key() {
  win32::pump_messages();
  return key_queue_pop(key_queue());
}

}  // namespace platform
