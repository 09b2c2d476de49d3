#include "platform/web/input/keys.h"

#include "platform/common/key_queue.h"
#include "platform/common/keyboard_hand.h"
#include "platform/common/pointer_state.h"
#include "platform/common/run_session.h"
#include "platform/common/scheduler.h"
#include "platform/platform.h"
#include "platform/web/input/key_code.h"
#include "platform/web/input/pointer.h"
#include "platform/web/time/clock.h"

namespace platform::web {

namespace {

// The keys that steer the game's hand: the pointer goes where the hand goes, and a press is a
// left press there at the key's time (one made while the program was busy stays lost).
bool steer_hand(const PageEvent& e) {
  const detail::PointerBook& book = detail::pointer_book();
  const KeyStroke key = key_stroke(static_cast<int>(e.b), static_cast<int>(e.c));
  const HandStep step = hand_step(key, Point{book.x, book.y});
  if (!step.taken) return false;
  on_hand_at(step.at);
  if (step.press) scheduler().press(1, page_ms_to_us(e.at_ms));
  return true;
}

}  // namespace

// A replayed run takes its keys from the recording; the page's keys neither steer the hand nor
// wait to be read.
void on_key_event(const PageEvent& e) {
  if (run::replaying() || steer_hand(e)) return;
  const int code = key_code(static_cast<int>(e.a), static_cast<int>(e.b), static_cast<int>(e.c));
  if (code != 0) key_queue_push(key_queue(), code);
}

}  // namespace platform::web
