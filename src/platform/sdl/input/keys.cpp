#include "platform/sdl/input/keys.h"

#include "platform/platform.h"
#include "platform/sdl/input/events.h"
#include "platform/sdl/input/quit.h"
#include "platform/sdl/window/present.h"
#include "platform/sdl/window/window.h"

namespace platform::sdl {
namespace {

// As many keys as the PC's keyboard buffer held; further presses are dropped.
constexpr int KEY_QUEUE_SIZE = 15;

struct KeyQueue {
  int codes[KEY_QUEUE_SIZE] = {};
  int head = 0;
  int count = 0;
};

KeyQueue& key_queue() {
  static KeyQueue q;
  return q;
}

void push_key(int code) {
  KeyQueue& q = key_queue();
  if (q.count == KEY_QUEUE_SIZE) return;
  q.codes[(q.head + q.count) % KEY_QUEUE_SIZE] = code;
  q.count++;
}

bool is_modifier(SDL_Scancode s) {
  return (s >= SDL_SCANCODE_LCTRL && s <= SDL_SCANCODE_RGUI) || s == SDL_SCANCODE_CAPSLOCK ||
         s == SDL_SCANCODE_NUMLOCKCLEAR || s == SDL_SCANCODE_SCROLLLOCK || s == SDL_SCANCODE_MODE;
}

int letter_code(SDL_Keycode sym, Uint16 mod) {
  if (mod & KMOD_CTRL) return static_cast<int>(sym - 'a' + 1);
  const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
  return static_cast<int>(upper ? sym - 'a' + 'A' : sym);
}

}  // namespace

bool is_window_key(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return enter && (key.mod & KMOD_ALT) != 0;
}

bool is_quit_key(const SDL_Keysym& key) {
  return key.sym == SDLK_q && (key.mod & KMOD_CTRL) != 0 && (key.mod & (KMOD_ALT | KMOD_GUI)) == 0;
}

int key_code(const SDL_Keysym& key) {
  if (is_modifier(key.scancode)) return 0;
  if (key.sym >= 'a' && key.sym <= 'z') return letter_code(key.sym, key.mod);
  if (key.sym > 0 && key.sym < 128) return static_cast<int>(key.sym);
  return 256 + static_cast<int>(key.scancode);
}

void on_key_down(const SDL_KeyboardEvent& e) {
  if (is_window_key(e.keysym)) {
    if (!e.repeat) toggle_fullscreen();
    return;
  }
  if (is_quit_key(e.keysym)) {
    request_quit();
    return;
  }
  const int code = key_code(e.keysym);
  if (code != 0) push_key(code);
}

}  // namespace platform::sdl

namespace platform {

bool key_waiting() {
  sdl::pump_events();
  sdl::present_if_due();
  return sdl::key_queue().count > 0;
}

int read_key() {
  sdl::pump_events();
  sdl::KeyQueue& q = sdl::key_queue();
  if (q.count == 0) return 0;
  const int code = q.codes[q.head];
  q.head = (q.head + 1) % sdl::KEY_QUEUE_SIZE;
  q.count--;
  return code;
}

}  // namespace platform
