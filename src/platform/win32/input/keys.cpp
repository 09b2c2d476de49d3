#include "platform/win32/input/keys.h"

#include <algorithm>

#include "platform/common/key_queue.h"
#include "platform/common/keyboard_hand.h"
#include "platform/common/pointer_state.h"
#include "platform/platform.h"
#include "platform/win32/display/fullscreen.h"
#include "platform/win32/display/window.h"
#include "platform/win32/input/pointer.h"
#include "platform/win32/input/quit.h"
#include "platform/win32/time/clock.h"

namespace platform::win32 {
namespace {

constexpr LPARAM REPEAT_BIT = LPARAM{1} << 30;
constexpr LPARAM ALT_BIT = LPARAM{1} << 29;

bool held(int vk) {
  return (GetKeyState(vk) & 0x8000) != 0;
}

bool is_key_down(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

bool is_window_key(WPARAM vk, LPARAM lparam) {
  return vk == VK_F11 || (vk == VK_RETURN && (lparam & ALT_BIT) != 0);
}

bool is_quit_key(WPARAM vk, LPARAM lparam) {
  return vk == 'Q' && held(VK_CONTROL) && (lparam & ALT_BIT) == 0 && !held(VK_LWIN) &&
         !held(VK_RWIN);
}

bool types_character(WPARAM vk) {
  return MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_CHAR) != 0;
}

// The digit of the top row's keys and the number pad's; -1 for any other key.
int key_digit(WPARAM vk) {
  if (vk >= '0' && vk <= '9') return static_cast<int>(vk - '0');
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>(vk - VK_NUMPAD0);
  return -1;
}

KeyName key_name(WPARAM vk) {
  switch (vk) {
    case VK_LEFT:
      return KeyName::LEFT;
    case VK_RIGHT:
      return KeyName::RIGHT;
    case VK_RETURN:  // the number pad's Enter too
      return KeyName::ENTER;
    case VK_SPACE:
      return KeyName::SPACE;
    case VK_TAB:
      return KeyName::TAB;
    default:
      return key_digit(vk) >= 0 ? KeyName::DIGIT : KeyName::OTHER;
  }
}

KeyStroke key_stroke(WPARAM vk, LPARAM lparam) {
  KeyStroke stroke;
  stroke.name = key_name(vk);
  stroke.digit = std::max(key_digit(vk), 0);
  stroke.shift = held(VK_SHIFT);
  stroke.command_mod = held(VK_CONTROL) || held(VK_MENU) || (lparam & ALT_BIT) != 0 ||
                       held(VK_LWIN) || held(VK_RWIN);
  return stroke;
}

// Where the keyboard takes the game's hand for a key going down (nothing taken for a key
// that is not the hand's).
HandStep hand_step_for(UINT message, WPARAM vk, LPARAM lparam) {
  if (message != WM_KEYDOWN) return HandStep{};
  const detail::PointerBook& book = detail::pointer_book();
  return hand_step(key_stroke(vk, lparam), Point{book.x, book.y});
}

// The keys that steer the game's hand: the pointer goes where the hand goes, and a press is a
// left press there.
bool steer_hand(UINT message, WPARAM vk, LPARAM lparam) {
  const HandStep step = hand_step_for(message, vk, lparam);
  if (!step.taken) return false;
  on_hand_at(step.at);
  if (step.press) on_hand_press();
  return true;
}

}  // namespace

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

// The hand's keys are not translated either: Tab, Enter, Space and the digits would otherwise
// reach the keyboard buffer a second time, as the WM_CHAR that follows.
void translate_key(const MSG& m) {
  if (is_key_down(m.message) &&
      (is_window_key(m.wParam, m.lParam) || is_quit_key(m.wParam, m.lParam))) {
    return;
  }
  if (hand_step_for(m.message, m.wParam, m.lParam).taken) return;
  TranslateMessage(&m);
}

bool on_key_message(UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CHAR) {
    if (wparam > 0 && wparam < 128) key_queue_push(key_queue(), static_cast<int>(wparam));
    return true;
  }
  if (!is_key_down(message)) return false;
  if (is_window_key(wparam, lparam)) {
    if ((lparam & REPEAT_BIT) == 0) toggle_fullscreen();
    return true;
  }
  if (is_quit_key(wparam, lparam)) {
    request_quit();
    return true;
  }
  if (steer_hand(message, wparam, lparam)) return true;
  if (types_character(wparam)) return false;  // its WM_CHAR follows
  const int code = named_key_code(static_cast<unsigned>(wparam));
  if (code != 0) key_queue_push(key_queue(), code);
  return message == WM_KEYDOWN;  // Alt+key goes on to the system (Alt+F4)
}

}  // namespace platform::win32
