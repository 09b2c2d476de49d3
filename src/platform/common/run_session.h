// The run being recorded or replayed. Every backend passes each answer the program takes from
// the machine through these taps (a pointer read, a look at the keys, a key, a look at the
// quit request, a calendar read), and tells them what the program does that a run is judged
// by (a wait, a tone change, a change to the frame). Recording, the taps write the run file
// as the run goes; replaying, they give the program the recorded answers in place of the
// machine's and compare each change of the frame and the tone with the recorded one. With
// neither, each tap is one test of a flag.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/common/run_file.h"
#include "platform/platform.h"

namespace platform::run {

enum class Mode : uint8_t { OFF, RECORD, REPLAY };

namespace detail {
extern Mode mode;
extern bool frame_touched;  // the frame changed since the last mark
}  // namespace detail
inline Mode mode() {
  return detail::mode;
}
inline bool replaying() {
  return detail::mode == Mode::REPLAY;
}

// Starts recording into `file` (opened for writing; the session closes it at finish).
void begin_recording(std::FILE* file, int64_t calendar, const char* argument);
// Starts replaying a run that parse_run accepted and whose identity matched this program's.
void begin_replay(RunFile&& run);

// ---- the taps -------------------------------------------------------------------------------
// Replaying: the next recorded pointer read, taken before the backend polls, so that the poll
// can wait as one that returned it did. Once the recording is used up: no button, at the last
// place, and a quit request from then on.
PointerState replay_pointer();
PointerState pointer_read(PointerState machine);
bool key_waiting(bool machine);
int read_key(int machine);
bool quit_requested(bool machine);
int64_t calendar_seconds(int64_t machine);
// The build's credit line: a replay draws the one its run was recorded with.
const char* build_credit(const char* machine);
void waited(uint64_t ms);
void tone(int hz);
inline void frame_changed() {
  detail::frame_touched = true;
}

// ---- the end --------------------------------------------------------------------------------
struct Verdict {
  bool replayed = false;   // a replay ran
  bool matches = false;    // everything compared was the same
  bool cut_short = false;  // the recording had no end: compared up to where it stops
  std::string difference;  // the first thing that differed, naming its read
  uint64_t reads = 0;
  uint64_t pointer_reads = 0;
  uint64_t run_ms = 0;
  uint64_t tone_changes = 0;
  RunEnd end;  // what the replayed (or recorded) run came to
};

// The program has ended with `status`: a recording gets its end line and is closed; a replay
// is compared with its recorded end. Returns the status. False from recording_failed() when
// the file could not be written whole.
int finish(int status);
const Verdict& verdict();
bool recording_failed();
// One line on how a replay went, for standard error or a page.
std::string verdict_text(const Verdict& v);
// Back to no run (for a program that runs the game again in the same process).
void stop();

}  // namespace platform::run
