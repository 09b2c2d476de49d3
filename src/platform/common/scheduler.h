// The program's polls and waits against a backend's clock, in microseconds: the one policy of
// when the program sleeps, how long its polls stand for, which presses it sees and when the
// frame is shown. A backend supplies a clock, a sleep, its events, a present and the buttons
// down (SchedulerBackend); everything else is decided here, the same on every backend.
//
// - A wait ends at its deadline on the program's time. A wait up to MAX_LAG_US late is taken
//   back from the next wait and from the stamps of tone changes (the machine often wakes a
//   sleeper a little late), so the program keeps its pace and every tone its length.
// - A poll that finds no button down stands for IDLE_POLL_US of waiting (the program counts
//   such polls to pace its idle effect), but the polls return at once, running ahead of the
//   clock, until they stand for RUN_AHEAD_US more than has passed. Then one poll sleeps until
//   the clock has caught up, or, when the program did nothing over that whole stretch (no
//   drawing, no tone, no wait), until an event: an idle program then wakes only for input.
//   Whatever the program does at a poll stands at that poll's time: its tones and waits keep
//   their times, and a palette change shows when the clock reaches it.
// - A press made while the program polls is reported even if its release came before the poll
//   looked (a tap); one made while the program was busy stays lost, as the program expects.
// - The frame is shown when the program waits or polls and something changed, no more often
//   than the backend's frame interval, so a step is never shown half drawn. A frame the program
//   drew before a wait is shown during that wait, whatever presents cost; changes from outside
//   (the pointer, the window) are shown in a wait only while it has room for a present, by an
//   estimate of their cost that recovers with time. Drawing that goes on long without a wait is
//   shown while under way where the backend can (presents_while_busy).
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace platform {

constexpr uint64_t NO_DEADLINE = UINT64_MAX;

// What the frame on the screen lacks.
struct FramePending {
  bool program = false;  // the program changed the frame or its palette
  bool outside = false;  // the pointer moved or showed, the window lost its contents
};

// All a backend provides. Times are microseconds of one steady clock; every function is called
// on the program's thread.
struct SchedulerBackend {
  uint64_t (*now)();
  // Sleeps until an event comes or the clock reaches `until` (NO_DEADLINE: no limit), then
  // handles the events that came. It may return sooner; below a millisecond it returns at once.
  // wake_on_input: input (a press, a move, a key) ends the sleep; otherwise the backend may let
  // input wait (a quit request always ends it).
  void (*sleep_until)(uint64_t until, bool wake_on_input);
  // Handles the events that have arrived, without waiting.
  void (*take_events)();
  FramePending (*pending)();
  // Shows the frame. hold_palette: show the palette last shown (the program's palette change
  // was made ahead of the clock and is not yet due), the pixels as they are.
  void (*present)(bool hold_palette);
  // The buttons down over the picture, as of the last events handled.
  unsigned (*buttons_down)();
  // A quit request ends waits and sleeps at once; a key that arrives ends a poll's sleep.
  bool (*quit_requested)();
  bool (*key_waiting)();
  // The least time between presents (0: none).
  uint64_t frame_interval_us = 0;
  // Drawing that goes on for long without a wait is shown while under way.
  bool presents_while_busy = false;
};

class Scheduler {
 public:
  static constexpr uint64_t MAX_LAG_US = 10000;
  static constexpr uint64_t IDLE_POLL_US = 1000;
  static constexpr uint64_t RUN_AHEAD_US = 1000000;
  // A wait, and a poll's sleep, spin the last stretch: a sleep may overshoot by this much.
  static constexpr uint64_t SPIN_US = 1500;

  explicit Scheduler(const SchedulerBackend& backend) : b_(backend) {}

  // The time the program's schedule has reached: the clock less the lateness of the last wait,
  // or, while idle polls run ahead of the clock, the time they stand for.
  uint64_t program_time() const;
  // program_time() for a change the program makes (a tone): it counts as the program acting.
  uint64_t stamp_change();
  // Time spent on the program's behalf outside any wait, taken back as a wait's lateness is.
  void absorb(uint64_t us);

  void wait(uint64_t us);
  PointerState poll();
  // A poll of a replayed run: it waits as a poll that returned `replayed` did, shows the hand
  // there and returns it, whatever the machine's pointer does; it never sleeps until an event,
  // since the next input comes from the recording.
  PointerState replay_poll(const PointerState& replayed);
  // A button went down at `at` (the pointer book already holds its position).
  void press(unsigned buttons, uint64_t at);
  // The program changed the frame: noted, and shown while under way when the backend presents
  // while the program is busy and the drawing has gone on long.
  void frame_changed();
  // Only noted, for a backend that never presents while the program is busy: this calls none of
  // the backend's services, so drawing never reaches a call through its table (in the page, a
  // function that may reach such a call is rewritten to be able to sleep).
  void note_frame_changed();
  // Shows the frame if a change is due (the program looks at the keys, say).
  void present_if_due();

  unsigned presents() const { return presents_; }

  // On the virtual clock every wait and sleep ends at once (its time passes on the clock
  // alone) and nothing is presented: a replayed run plays through, to be shown at its end.
  // Turned off, the program's schedule starts again from the machine's clock.
  void use_virtual_clock(bool on);

 private:
  struct PressLatch {
    bool open = false;
    uint64_t since = 0;  // presses from this time on are latched
    unsigned buttons = 0;
    int x = 0, y = 0;  // where the first latched press was
  };

  // The virtual clock gives the machine a moment every so often while it runs.
  static constexpr uint64_t VIRTUAL_YIELD_US = 50000;

  uint64_t now() const;
  void sleep_until(uint64_t until, bool wake_on_input);
  PointerState poll_for(const PointerState* replayed);
  uint64_t present_due_in(uint64_t now) const;
  uint64_t cost_estimate(uint64_t now) const;
  void present_now(uint64_t now);
  bool wait_may_present(uint64_t now, uint64_t deadline, bool drawn_before) const;
  void sleep_towards(uint64_t until, bool wake_on_input);
  bool poll_ends_sleep(bool key_before) const;
  void sleep_polls_until(uint64_t until);
  void idle_poll();
  unsigned buttons() const;
  void rested();

  SchedulerBackend b_;
  uint64_t lag_ = 0;    // how late the last wait ended, at most MAX_LAG_US
  uint64_t ahead_ = 0;  // the time the polls stand for while they run ahead; 0 otherwise
  uint64_t paid_until_ = 0;
  uint64_t last_read_ = 0;
  bool acted_ = true;  // the program did something since a poll last slept
  PressLatch latch_;
  uint64_t last_present_ = 0;
  uint64_t hold_until_ = 0;  // changes made ahead of the clock show no earlier than this
  uint64_t cost_ = 0;        // the longest present lately, as of cost_at_
  uint64_t cost_at_ = 0;
  uint64_t last_rest_ = 0;  // when the program last waited or polled
  unsigned change_calls_ = 0;
  unsigned presents_ = 0;
  bool virtual_ = false;
  uint64_t virtual_now_ = 0;
  uint64_t last_yield_ = 0;
};

}  // namespace platform
