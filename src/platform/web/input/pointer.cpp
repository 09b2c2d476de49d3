#include "platform/web/input/pointer.h"

#include "platform/common/pointer_state.h"
#include "platform/common/run_session.h"
#include "platform/platform.h"
#include "platform/web/display/display.h"
#include "platform/web/time/clock.h"

namespace platform::web {
namespace {

// The real pointer as the page last reported it.
struct Hand {
  bool over_picture = true;  // the game's pointer starts in the middle of the picture
  unsigned buttons = 0;
};

Hand& hand() {
  static Hand h;
  return h;
}

bool on_frame(Point p) {
  return p.x >= 0 && p.x < SCREEN_W && p.y >= 0 && p.y < SCREEN_H;
}

}  // namespace

// A replayed run moves the hand and presses as it was recorded: the page's pointer takes no
// part in it.
void on_pointer_event(const PageEvent& e) {
  if (run::replaying()) return;
  const Point p = page_to_frame(e.a, e.b);
  Hand& h = hand();
  h.over_picture = on_frame(p);
  h.buttons = static_cast<unsigned>(e.c);
  detail::pointer_place(p.x, p.y);
  if (e.kind == EventKind::DOWN && h.over_picture) {
    scheduler().press(h.buttons, page_ms_to_us(e.at_ms));
  }
}

void on_hand_at(Point at) {
  hand().over_picture = true;
  detail::pointer_place(at.x, at.y);
}

void on_pointer_left() {
  if (run::replaying()) return;
  hand().over_picture = false;
}

bool pointer_over_picture() {
  return hand().over_picture;
}

unsigned pointer_buttons_down() {
  // Buttons stay recorded off the picture, so one still held counts again on return.
  const Hand& h = hand();
  return h.over_picture ? h.buttons : 0;
}

}  // namespace platform::web

namespace platform {

bool pointer_available() {
  return true;
}

}  // namespace platform
