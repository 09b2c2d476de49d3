#include "platform/web/input/events.h"

#include "platform/common/scheduler.h"
#include "platform/web/display/display.h"
#include "platform/web/input/keys.h"
#include "platform/web/input/pointer.h"
#include "platform/web/input/quit.h"
#include "platform/web/page.h"
#include "platform/web/time/clock.h"

namespace platform::web {
namespace {

void handle(const PageEvent& e) {
  switch (e.kind) {
    case EventKind::MOVE:
    case EventKind::DOWN:
    case EventKind::UP:
      on_pointer_event(e);
      break;
    case EventKind::LEAVE:
      on_pointer_left();
      break;
    case EventKind::KEY:
      on_key_event(e);
      break;
    case EventKind::RESIZE:
      layout_changed();
      break;
    case EventKind::QUIT:
      request_quit();
      break;
  }
}

// The longest stretch the program has run without giving the page its turn (a figure of the
// page: the longest search, mostly).
struct Busy {
  uint64_t woken = 0;
  uint64_t longest = 0;
};

Busy& busy() {
  static Busy b;
  return b;
}

void note_busy(uint64_t now) {
  Busy& b = busy();
  if (b.woken == 0 || now - b.woken <= b.longest) return;
  b.longest = now - b.woken;
  web_figure("longest-busy-ms", static_cast<double>(b.longest) / 1000.0);
}

void note_woken(uint64_t now) {
  busy().woken = now;
}

// The page's turn for up to ms milliseconds (no limit when ms < 0), then its events.
void page_turn(uint64_t now, double ms, bool wake_on_input) {
  note_busy(now);
  web_sleep(ms, wake_on_input ? 1 : 0);
  take_events();
  note_woken(clock_us());
}

}  // namespace

void take_events() {
  double raw[5];
  while (web_take_event(raw) != 0) {
    handle(PageEvent{static_cast<EventKind>(static_cast<int>(raw[0])), raw[1], raw[2], raw[3],
                     raw[4]});
  }
}

void rest_until(uint64_t until, bool wake_on_input) {
  const uint64_t now = clock_us();
  // A short sleep that waits for input still gives the page its turn (a timer of 0 ms): the
  // page's events arrive only then, so a poll that waits for a held button to go up would
  // otherwise never see the release.
  if (until <= now + 1000 && !wake_on_input) return;
  const bool short_sleep = until <= now + 1000;
  // A poll's sleep rounds up to whole milliseconds: its timer would otherwise end just short of
  // the time, and the rest would take a second wake-up. A wait's rounds down; it spins the rest.
  const uint64_t whole_ms = wake_on_input ? (until - now + 999) / 1000 : (until - now) / 1000;
  const double ms = until == NO_DEADLINE ? -1.0 : short_sleep ? 0.0 : static_cast<double>(whole_ms);
  page_turn(now, ms, wake_on_input);
}

void give_turn() {
  page_turn(clock_us(), 0.0, false);
}

}  // namespace platform::web
