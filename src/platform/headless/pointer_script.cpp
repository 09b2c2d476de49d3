// The scripted pointer: each read takes the next state of the script, clamped to the range
// the program set, as the mouse driver reports it.
#include <utility>

#include "platform/common/pointer_state.h"
#include "platform/common/run_session.h"
#include "platform/headless/machine.h"
#include "platform/platform.h"

namespace platform::headless {

namespace detail {

void queue_reached_keys(Machine& m) {
  while (!m.script.empty() && m.script.front().is_key) {
    m.keys.push_back(m.script.front().key);
    m.script.pop_front();
  }
}

}  // namespace detail

void script(const Step& step) {
  if (step.reads > 0) detail::machine().script.push_back({step, false, 0});
}

void press(int x, int y, unsigned buttons) {
  script({x, y, buttons, 1});
}

void release(int x, int y) {
  script({x, y, 0, 1});
}

void click(int x, int y, unsigned buttons) {
  press(x, y, buttons);
  release(x, y);
}

void idle(int reads, int x, int y) {
  script({x, y, 0, reads});
}

void script_key(int key) {
  detail::machine().script.push_back({Step{0, 0, 0, 0}, true, key});
}

void type_key(int key) {
  detail::machine().keys.push_back(key);
}

void on_script_end(std::function<void()> add_steps) {
  detail::machine().on_script_end = std::move(add_steps);
}

void quit_when_script_ends(bool on) {
  detail::machine().quit_when_script_ends = on;
}

size_t script_left() {
  return detail::machine().script.size();
}

uint64_t pointer_reads() {
  return detail::machine().reads;
}

}  // namespace platform::headless

namespace platform {

namespace {

// Takes one read from the front of the script; returns its buttons.
unsigned take_scripted_read(headless::detail::Machine& m) {
  headless::detail::queue_reached_keys(m);
  if (m.script.empty() && m.on_script_end) {
    m.on_script_end();  // it may add steps: a scripted player that reacts to the game
    headless::detail::queue_reached_keys(m);
  }
  if (m.script.empty()) {
    if (m.quit_when_script_ends) m.quit = true;
    return 0;
  }
  headless::detail::ScriptStep& step = m.script.front();
  m.last_x = step.pointer.x;
  m.last_y = step.pointer.y;
  const unsigned buttons = step.pointer.buttons;
  if (--step.pointer.reads <= 0) m.script.pop_front();
  headless::detail::queue_reached_keys(m);
  return buttons;
}

}  // namespace

PointerState pointer_read() {
  headless::detail::Machine& m = headless::detail::machine();
  m.reads++;
  if (run::replaying()) {
    const PointerState replayed = run::replay_pointer();
    detail::pointer_place(replayed.x, replayed.y);
    return run::pointer_read(replayed);
  }
  const unsigned buttons = take_scripted_read(m);
  detail::pointer_place(m.last_x, m.last_y);
  const detail::PointerBook& book = detail::pointer_book();
  return run::pointer_read(PointerState{book.x, book.y, buttons});
}

}  // namespace platform
