#include "platform/common/run_session.h"

#include <memory>
#include <utility>

#include "core/program_identity.h"
#include "platform/common/run_digest.h"
#include "platform/common/run_writer.h"

namespace platform::run {

namespace detail {
Mode mode = Mode::OFF;
bool frame_touched = false;
}  // namespace detail

namespace {

// What both directions keep: the count of reads, the run time, the marks made so far.
struct Progress {
  uint64_t reads = 0;
  uint64_t pointer_reads = 0;
  uint64_t run_ms = 0;
  uint64_t last_frame = 0;  // digest of the frame at the last mark
  bool marked = false;      // a frame mark was made
  uint64_t tones = DIGEST_START;
  uint64_t tone_changes = 0;
  unsigned score[3] = {0, 0, 0};
};

struct Recording {
  std::unique_ptr<RunWriter> writer;
  PointerRun pending{};  // the pointer state the last reads returned, with their count
  bool key_seen = false;
  uint64_t key_seen_at = 0;
  bool quit_written = false;
  int64_t calendar = 0;
};

struct Replay {
  RunFile run;
  size_t pointer = 0;  // the pointer line being read, and reads left in it
  uint64_t left = 0;
  int last_x = SCREEN_W / 2, last_y = SCREEN_H / 2;
  size_t key = 0, calendar_read = 0, frame = 0, tone = 0;
  int64_t calendar = 0;
  bool used_up = false;  // every recorded pointer read has been taken
  uint64_t used_up_at = 0;
  bool stopped = false;  // the machine asked to quit during the replay
  uint64_t stopped_at = 0;
  std::string difference;
};

Progress progress;
Recording recording;
Replay replay;
Verdict last_verdict;

void differ(const std::string& what) {
  if (replay.difference.empty()) replay.difference = what;
}

std::string read_name(uint64_t read) {
  return "read " + std::to_string(read);
}

// A mark a cut-short recording does not reach is not compared.
bool beyond_recording(size_t index, size_t count) {
  return index >= count && !replay.run.ended;
}

void compare_frame(uint64_t digest) {
  const size_t i = replay.frame++;
  if (beyond_recording(i, replay.run.frames.size()) || replay.used_up) return;
  const FrameMark now{progress.reads, digest};
  if (i >= replay.run.frames.size()) {
    return differ("at " + read_name(now.read) + " the frame changed (digest " +
                  digest_text(digest) + ") after the recorded run's last change");
  }
  const FrameMark& was = replay.run.frames[i];
  if (now == was) return;
  differ("at " + read_name(now.read) + " the frame's digest is " + digest_text(digest) +
         " where the recorded run had " + digest_text(was.digest) + " at " + read_name(was.read));
}

void compare_tone(const ToneMark& now) {
  const size_t i = replay.tone++;
  if (beyond_recording(i, replay.run.tones.size()) || replay.used_up) return;
  if (i >= replay.run.tones.size()) {
    return differ("at " + read_name(now.read) + " a tone of " + std::to_string(now.hz) +
                  " Hz sounded after the recorded run's last tone change");
  }
  const ToneMark& was = replay.run.tones[i];
  if (now == was) return;
  differ("at " + read_name(now.read) + " the tone became " + std::to_string(now.hz) + " Hz at " +
         std::to_string(now.ms) + " ms where the recorded run had " + std::to_string(was.hz) +
         " Hz at " + std::to_string(was.ms) + " ms (" + read_name(was.read) + ")");
}

// A change of the frame since the last mark makes a mark, when the picture did change.
void mark_frame() {
  if (!detail::frame_touched) return;
  detail::frame_touched = false;
  const uint64_t digest = frame_digest(frame());
  if (progress.marked && digest == progress.last_frame) return;
  progress.marked = true;
  progress.last_frame = digest;
  if (mode() == Mode::RECORD) {
    recording.writer->frame(progress.reads, digest);
  } else {
    compare_frame(digest);
  }
}

// The reads of one pointer state so far go to the file when another state comes.
void record_pointer(const PointerState& s) {
  PointerRun& p = recording.pending;
  if (p.reads > 0 && p.x == s.x && p.y == s.y && p.buttons == s.buttons &&
      p.reads < MAX_RUN_READS) {
    ++p.reads;
    return;
  }
  if (p.reads > 0) recording.writer->pointer(p);
  p = PointerRun{s.x, s.y, s.buttons, 1};
}

bool replay_key_ready() {
  const auto& keys = replay.run.keys;
  return replay.key < keys.size() && keys[replay.key].read <= progress.reads;
}

void compare_end(const RunEnd& now) {
  const RunEnd& was = replay.run.end;
  if (!replay.run.ended) return;
  if (replay.frame < replay.run.frames.size()) {
    const FrameMark& f = replay.run.frames[replay.frame];
    differ("the recorded run changed the frame at " + read_name(f.read) + " (digest " +
           digest_text(f.digest) + "), which the replay never reached");
  }
  if (replay.tone < replay.run.tones.size()) {
    differ("the recorded run changed the tone at " + read_name(replay.run.tones[replay.tone].read) +
           ", which the replay never reached");
  }
  if (now.status != was.status) {
    differ("the run ended with status " + std::to_string(now.status) + " where the recorded run " +
           "ended with " + std::to_string(was.status));
  }
  for (int i = 0; i < 3; ++i) {
    if (now.score[i] == was.score[i]) continue;
    differ("the score is " + std::to_string(now.score[0]) + " " + std::to_string(now.score[1]) +
           " " + std::to_string(now.score[2]) + " where the recorded run's was " +
           std::to_string(was.score[0]) + " " + std::to_string(was.score[1]) + " " +
           std::to_string(was.score[2]));
  }
  if (now.frame != was.frame) {
    differ("the last frame's digest is " + digest_text(now.frame) +
           " where the recorded run's was " + digest_text(was.frame));
  }
  if (now.tones != was.tones) {
    differ("the tone timeline's digest is " + digest_text(now.tones) +
           " where the recorded run's was " + digest_text(was.tones));
  }
}

}  // namespace

void begin_recording(std::FILE* file, int64_t calendar, const char* argument) {
  stop();
  recording.writer = std::make_unique<RunWriter>(file);
  recording.calendar = calendar;
  recording.writer->header(DROPLINE_VERSION, DROPLINE_SEARCH_DIGEST, calendar, argument,
                           platform::build_credit());
  detail::mode = Mode::RECORD;
}

void begin_replay(RunFile run) {
  stop();
  replay.run = std::move(run);
  replay.calendar = replay.run.calendar;
  detail::mode = Mode::REPLAY;
}

PointerState replay_pointer() {
  const auto& lines = replay.run.pointer;
  if (replay.left == 0 && replay.pointer < lines.size()) replay.left = lines[replay.pointer].reads;
  if (replay.pointer >= lines.size()) {
    if (!replay.used_up) {
      replay.used_up = true;
      replay.used_up_at = progress.reads + 1;
      if (replay.run.ended) {
        differ("at " + read_name(replay.used_up_at) +
               " the program reads on past the end of the recorded reads");
      }
    }
    return PointerState{replay.last_x, replay.last_y, 0};
  }
  const PointerRun& p = lines[replay.pointer];
  replay.last_x = p.x;
  replay.last_y = p.y;
  if (--replay.left == 0) ++replay.pointer;
  return PointerState{p.x, p.y, p.buttons};
}

PointerState pointer_read(PointerState machine) {
  if (mode() == Mode::OFF) return machine;
  ++progress.reads;
  ++progress.pointer_reads;
  if (machine.buttons == 0) ++progress.run_ms;
  if (mode() == Mode::RECORD) record_pointer(machine);
  mark_frame();
  return machine;
}

bool key_waiting(bool machine) {
  if (mode() == Mode::OFF) return machine;
  ++progress.reads;
  if (mode() == Mode::REPLAY) return replay_key_ready();
  if (machine && !recording.key_seen) {
    recording.key_seen = true;
    recording.key_seen_at = progress.reads;
  }
  return machine;
}

int read_key(int machine) {
  if (mode() == Mode::OFF) return machine;
  ++progress.reads;
  if (mode() == Mode::REPLAY) {
    return replay_key_ready() ? static_cast<int>(replay.run.keys[replay.key++].value) : 0;
  }
  if (machine != 0) {
    recording.writer->key(recording.key_seen ? recording.key_seen_at : progress.reads, machine);
    recording.key_seen = false;
  }
  return machine;
}

bool quit_requested(bool machine) {
  if (mode() == Mode::OFF) return machine;
  ++progress.reads;
  if (mode() == Mode::REPLAY) {
    if (machine && !replay.stopped) {
      replay.stopped = true;
      replay.stopped_at = progress.reads;
    }
    const bool recorded = replay.run.quit_at != 0 && progress.reads >= replay.run.quit_at;
    return recorded || replay.used_up || machine;
  }
  if (machine && !recording.quit_written) {
    recording.quit_written = true;
    recording.writer->quit(progress.reads);
  }
  return machine;
}

int64_t calendar_seconds(int64_t machine) {
  if (mode() == Mode::OFF) return machine;
  ++progress.reads;
  if (mode() == Mode::REPLAY) {
    const auto& reads = replay.run.calendar_reads;
    while (replay.calendar_read < reads.size() &&
           reads[replay.calendar_read].read <= progress.reads) {
      replay.calendar = reads[replay.calendar_read++].value;
    }
    return replay.calendar;
  }
  if (machine != recording.calendar) {
    recording.calendar = machine;
    recording.writer->calendar(progress.reads, machine);
  }
  return machine;
}

const char* build_credit(const char* machine) {
  if (mode() == Mode::REPLAY && replay.run.has_credit) return replay.run.credit.c_str();
  return machine;
}

void waited(uint64_t ms) {
  if (mode() == Mode::OFF) return;
  mark_frame();
  progress.run_ms += ms;
  if (mode() == Mode::RECORD) recording.writer->flush();
}

void tone(int hz) {
  if (mode() == Mode::OFF) return;
  const ToneMark t{progress.reads, progress.run_ms, hz < 0 ? 0 : hz};
  progress.tones = add_tone(progress.tones, t.ms, t.hz);
  ++progress.tone_changes;
  if (mode() == Mode::RECORD) {
    recording.writer->tone(t.read, t.ms, t.hz);
  } else {
    compare_tone(t);
  }
}

int finish(int status) {
  if (mode() == Mode::OFF) return status;
  mark_frame();
  Verdict v;
  v.reads = progress.reads;
  v.pointer_reads = progress.pointer_reads;
  v.run_ms = progress.run_ms;
  v.tone_changes = progress.tone_changes;
  v.end.status = status;
  for (int i = 0; i < 3; ++i) v.end.score[i] = progress.score[i];
  v.end.frame = frame_digest(frame());
  v.end.tones = progress.tones;
  if (mode() == Mode::RECORD) {
    if (recording.pending.reads > 0) recording.writer->pointer(recording.pending);
    recording.pending = PointerRun{};
    recording.writer->end(v.end);
    recording.writer->close();
  } else {
    compare_end(v.end);
    if (replay.stopped && replay.difference.empty()) {
      differ("the replay was stopped at " + read_name(replay.stopped_at) + " by a quit request");
    }
    v.replayed = true;
    v.cut_short = !replay.run.ended;
    v.difference = replay.difference;
    v.matches = v.difference.empty();
  }
  last_verdict = v;
  detail::mode = Mode::OFF;
  return status;
}

const Verdict& verdict() {
  return last_verdict;
}

bool recording_failed() {
  return recording.writer != nullptr && recording.writer->failed();
}

std::string verdict_text(const Verdict& v) {
  const std::string reads = std::to_string(v.reads) + " reads";
  if (!v.matches) return "the replay differs from the recorded run: " + v.difference;
  if (v.cut_short) {
    return "the replay matches the recorded run as far as it goes (" + reads +
           "; the recording stops there: the run was cut short)";
  }
  return "the replay matches the recorded run (" + reads + ", status " +
         std::to_string(v.end.status) + ", score " + std::to_string(v.end.score[0]) + " " +
         std::to_string(v.end.score[1]) + " " + std::to_string(v.end.score[2]) + ")";
}

void stop() {
  if (recording.writer) recording.writer->close();
  recording = Recording{};
  replay = Replay{};
  progress = Progress{};
  last_verdict = Verdict{};
  detail::mode = Mode::OFF;
  detail::frame_touched = false;
}

}  // namespace platform::run

namespace platform {

void note_score(unsigned draws, unsigned player, unsigned computer) {
  run::progress.score[0] = draws;
  run::progress.score[1] = player;
  run::progress.score[2] = computer;
}

}  // namespace platform
