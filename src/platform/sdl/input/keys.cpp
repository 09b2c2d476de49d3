/*
 * Offers each key press to its takers in a fixed order: the window's full-screen keys, the quit
 * key, the game's hand, and last the key queue as a code. The first that takes it ends the matter,
 * so a key that moves the hand is not queued as well. The hand's keys are first reduced to a
 * KeyStroke, free of SDL's types, from which hand_step works out the move from the pointer's
 * present position.
 */
#include "platform/sdl/input/keys.h"

#include "platform/common/key_queue.h"
#include "platform/common/keyboard_hand.h"
#include "platform/common/pointer_state.h"
#include "platform/common/scheduler.h"
#include "platform/platform.h"
#include "platform/sdl/display/present.h"
#include "platform/sdl/display/window.h"
#include "platform/sdl/input/events.h"
#include "platform/sdl/input/pointer.h"
#include "platform/sdl/input/quit.h"
#include "platform/sdl/time/clock.h"

namespace platform::sdl {
namespace {

bool is_modifier(SDL_Scancode s) {
  // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one run, from LCTRL to RGUI.
  return (s >= SDL_SCANCODE_LCTRL && s <= SDL_SCANCODE_RGUI) || s == SDL_SCANCODE_CAPSLOCK ||
         s == SDL_SCANCODE_NUMLOCKCLEAR || s == SDL_SCANCODE_SCROLLLOCK || s == SDL_SCANCODE_MODE;
}

int letter_code(SDL_Keycode sym, Uint16 mod) {
  // Ctrl is looked at before Shift and Caps Lock, so Ctrl+C and Ctrl+Shift+C both give 'c' - 'a' +
  // 1 = 3.
  if (mod & KMOD_CTRL) return static_cast<int>(sym - 'a' + 1);
  // Shift and Caps Lock cancel out: with both on, 'a' stays 'a'.
  const bool upper = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
  return static_cast<int>(upper ? sym - 'a' + 'A' : sym);
}

KeyName key_name(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_LEFT:
      return KeyName::LEFT;
    case SDLK_RIGHT:
      return KeyName::RIGHT;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyName::ENTER;
    case SDLK_SPACE:
      return KeyName::SPACE;
    case SDLK_TAB:
      return KeyName::TAB;
    default:
      break;
  }
  // SDL puts the keypad's 0 after its 9, so the range runs from KP_1 to KP_0.
  const bool digit = (sym >= SDLK_0 && sym <= SDLK_9) || (sym >= SDLK_KP_1 && sym <= SDLK_KP_0);
  return digit ? KeyName::DIGIT : KeyName::OTHER;
}

// Gives 0 for a key that is no digit as well as for the digit 0; KeyStroke's name tells them
// apart.
int key_digit(SDL_Keycode sym) {
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<int>(sym - SDLK_0);
  if (sym == SDLK_KP_0) return 0;
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return static_cast<int>(sym - SDLK_KP_1) + 1;
  return 0;
}

KeyStroke key_stroke(const SDL_Keysym& key) {
  KeyStroke stroke;
  stroke.name = key_name(key.sym);
  stroke.digit = key_digit(key.sym);
  stroke.shift = (key.mod & KMOD_SHIFT) != 0;
  stroke.command_mod = (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
  return stroke;
}

// The keys that steer the game's hand: the pointer goes where the hand goes, and a press is a
// left press there.
bool steer_hand(const SDL_Keysym& key) {
  const detail::PointerBook& book = detail::pointer_book();
  const HandStep step = hand_step(key_stroke(key), Point{book.x, book.y});
  if (!step.taken) return false;
  // The position is set before the press is passed on, as on_button_down does for the mouse.
  on_hand_at(step.at);
  if (step.press) scheduler().press(SDL_BUTTON_LMASK, clock_us());
  return true;
}

}  // namespace

bool is_window_key(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
  return enter && (key.mod & KMOD_ALT) != 0;
}

bool is_quit_key(const SDL_Keysym& key) {
  // Shift and Caps Lock do not matter, but Ctrl+Alt+Q and Ctrl+GUI+Q are not the quit key.
  return key.sym == SDLK_q && (key.mod & KMOD_CTRL) != 0 && (key.mod & (KMOD_ALT | KMOD_GUI)) == 0;
}

int key_code(const SDL_Keysym& key) {
  if (is_modifier(key.scancode)) return 0;
  if (key.sym >= 'a' && key.sym <= 'z') return letter_code(key.sym, key.mod);
  if (key.sym > 0 && key.sym < 128) return static_cast<int>(key.sym);
  // Starting at 256 keeps these codes clear of the characters: F1, scancode 58, gives 314.
  return 256 + static_cast<int>(key.scancode);
}

void on_key_down(const SDL_KeyboardEvent& e) {
  if (is_window_key(e.keysym)) {
    // Repeats of a held key are swallowed, or the window would keep switching back and forth.
    if (!e.repeat) toggle_fullscreen();
    return;
  }
  if (is_quit_key(e.keysym)) {
    request_quit();
    return;
  }
  if (steer_hand(e.keysym)) return;
  const int code = key_code(e.keysym);
  if (code != 0) key_queue_push(key_queue(), code);
}

}  // namespace platform::sdl
