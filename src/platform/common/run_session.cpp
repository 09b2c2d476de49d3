/*
 * Numbers the answers a game takes from the machine and either logs them or puts recorded ones in
 * their place. The taps that count a read do so before they act on it, so a line stamped with a
 * read takes effect at that same read in a replay. Frame and tone changes carry the same counter;
 * a recording hands them to the writer, a replay checks them against the recorded lists. A begin
 * function opens the run, finish() closes it and fills the verdict, and stop() wipes the state,
 * which is shared, so one run exists at a time.
 */
#include "platform/common/run_session.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/filled_text.h"
#include "core/number_text.h"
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
  // The number of the latest read. It is raised before use, so the first read is 1 and a mark
  // stamped 0 came before any read.
  uint64_t reads = 0;
  uint64_t pointer_reads = 0;
  uint64_t run_ms = 0;
  uint64_t last_frame = 0;  // digest of the frame at the last mark
  bool marked = false;      // a frame mark was made
  uint64_t tones = DIGEST_START;
  uint64_t tone_changes = 0;
  unsigned score[3] = {0, 0, 0};
};

// What a recording holds back until it can be written: a pointer run still growing, and the read
// at which a waiting key was first seen.
struct Recording {
  PointerRun pending{};  // the pointer state the last reads returned, with their count
  bool key_seen = false;
  uint64_t key_seen_at = 0;
  bool quit_written = false;
  int64_t calendar = 0;
};

struct Replay {
  size_t pointer = 0;  // the pointer line being read, and reads left in it
  uint64_t left = 0;
  // The middle of the screen stands in when a recording holds no pointer line at all.
  int last_x = SCREEN_W / 2, last_y = SCREEN_H / 2;
  // Each is the index of the next recorded item to use; frame and tone can run past their lists
  // when the replay makes more changes.
  size_t key = 0, calendar_read = 0, frame = 0, tone = 0;
  int64_t calendar = 0;
  bool used_up = false;  // every recorded pointer read has been taken
  uint64_t used_up_at = 0;
  bool stopped = false;  // the machine asked to quit during the replay
  uint64_t stopped_at = 0;
};

Progress progress;
std::optional<RunWriter> writer;  // while recording
Recording recording;
Replay replay;
// The session's strings and lists: made at start and never destroyed, so that nothing of them
// runs at exit (their memory goes with the program's).
struct Kept {
  RunFile replayed;        // the run being replayed
  std::string difference;  // the first thing the replay found different
  Verdict verdict;
};
// A union does not destroy its members by itself, and the empty destructor leaves it so; stop() is
// the one place that tears `kept` down, and it rebuilds it at once.
union Lasting {
  Kept kept;
  Lasting() : kept() {}
  ~Lasting() {}
} lasting;
// These names stay good across stop(), because it builds the new Kept in the same storage.
RunFile& replayed = lasting.kept.replayed;
std::string& difference = lasting.kept.difference;
Verdict& last_verdict = lasting.kept.verdict;

// The first difference is the one told.
void differ(const char* pattern, std::initializer_list<std::string_view> numbers) {
  if (difference.empty()) difference = filled_text(pattern, numbers);
}

// The numbers of the messages: counts and reads in decimal, digests in hexadecimal.
NumberText decimal(uint64_t value) {
  return unsigned_text(value);
}

// The full 16 digits keep leading zeros, so a digest in a message can be searched for in the run
// file.
NumberText hex(uint64_t digest) {
  return hex_text(digest, 16, HexLetters::LOWER);
}

// A mark a cut-short recording does not reach is not compared.
bool beyond_recording(size_t index, size_t count) {
  return index >= count && !replayed.ended;
}

// Pairs the replay's n-th change with the n-th recorded mark. The index moves on even when nothing
// is compared, since compare_end uses it to find recorded marks the replay never reached.
void compare_frame(uint64_t digest) {
  const size_t i = replay.frame++;
  if (beyond_recording(i, replayed.frames.size()) || replay.used_up) return;
  const FrameMark now{progress.reads, digest};
  if (i >= replayed.frames.size()) {
    return differ("at read # the frame changed (digest #) after the recorded run's last change",
                  {decimal(now.read), hex(digest)});
  }
  const FrameMark& was = replayed.frames[i];
  if (now == was) return;
  differ("at read # the frame's digest is # where the recorded run had # at read #",
         {decimal(now.read), hex(digest), hex(was.digest), decimal(was.read)});
}

// Pairs as compare_frame does, but run time counts too: 1800 Hz at read 5212 still differs if it
// comes at 3005 ms instead of 3004.
void compare_tone(const ToneMark& now) {
  const size_t i = replay.tone++;
  if (beyond_recording(i, replayed.tones.size()) || replay.used_up) return;
  if (i >= replayed.tones.size()) {
    return differ("at read # a tone of # Hz sounded after the recorded run's last tone change",
                  {decimal(now.read), signed_text(now.hz)});
  }
  const ToneMark& was = replayed.tones[i];
  if (now == was) return;
  differ("at read # the tone became # Hz at # ms where the recorded run had # Hz at # ms (read #)",
         {decimal(now.read), signed_text(now.hz), decimal(now.ms), signed_text(was.hz),
          decimal(was.ms), decimal(was.read)});
}

// A change of the frame since the last mark makes a mark, when the picture did change.
void mark_frame() {
  if (!detail::frame_touched) return;
  detail::frame_touched = false;
  const uint64_t digest = frame_digest(frame());
  // The first mark is made whatever its digest; later, a picture drawn over and restored between
  // two marks leaves none.
  if (progress.marked && digest == progress.last_frame) return;
  progress.marked = true;
  progress.last_frame = digest;
  if (mode() == Mode::RECORD) {
    writer->frame(progress.reads, digest);
  } else {
    compare_frame(digest);
  }
}

// The reads of one pointer state so far go to the file when another state comes.
void record_pointer(const PointerState& s) {
  // 1500 equal reads become one line with count 1500, written only when the state changes, the
  // count reaches MAX_RUN_READS or the run finishes. So a pointer line can land in the file after
  // key or frame lines with later read numbers.
  PointerRun& p = recording.pending;
  if (p.reads > 0 && p.x == s.x && p.y == s.y && p.buttons == s.buttons &&
      p.reads < MAX_RUN_READS) {
    ++p.reads;
    return;
  }
  if (p.reads > 0) writer->pointer(p);
  p = PointerRun{s.x, s.y, s.buttons, 1};
}

bool replay_key_ready() {
  const auto& keys = replayed.keys;
  return replay.key < keys.size() && keys[replay.key].read <= progress.reads;
}

bool same_score(const RunEnd& a, const RunEnd& b) {
  return a.score[0] == b.score[0] && a.score[1] == b.score[1] && a.score[2] == b.score[2];
}

// The checks run from the most telling to the least, and differ() keeps the first, so a missed
// frame change is told rather than the wrong final digest it leads to.
void compare_end(const RunEnd& now) {
  const RunEnd& was = replayed.end;
  if (!replayed.ended) return;
  if (replay.frame < replayed.frames.size()) {
    const FrameMark& f = replayed.frames[replay.frame];
    differ(
        "the recorded run changed the frame at read # (digest #), which the replay never reached",
        {decimal(f.read), hex(f.digest)});
  }
  if (replay.tone < replayed.tones.size()) {
    differ("the recorded run changed the tone at read #, which the replay never reached",
           {decimal(replayed.tones[replay.tone].read)});
  }
  if (now.status != was.status) {
    differ("the run ended with status # where the recorded run ended with #",
           {signed_text(now.status), signed_text(was.status)});
  }
  if (!same_score(now, was)) {
    differ("the score is # # # where the recorded run's was # # #",
           {decimal(now.score[0]), decimal(now.score[1]), decimal(now.score[2]),
            decimal(was.score[0]), decimal(was.score[1]), decimal(was.score[2])});
  }
  if (now.frame != was.frame) {
    differ("the last frame's digest is # where the recorded run's was #",
           {hex(now.frame), hex(was.frame)});
  }
  if (now.tones != was.tones) {
    differ("the tone timeline's digest is # where the recorded run's was #",
           {hex(now.tones), hex(was.tones)});
  }
}

}  // namespace

void begin_recording(std::FILE* file, int64_t calendar, const char* argument) {
  stop();
  writer.emplace(file);
  recording.calendar = calendar;
  writer->header(DROPLINE_VERSION, DROPLINE_SEARCH_DIGEST, calendar, argument,
                 platform::build_credit());
  detail::mode = Mode::RECORD;
}

// `run` must not be the session's own stored run, because stop() destroys that before the move.
void begin_replay(RunFile&& run) {
  stop();
  replayed = std::move(run);
  replay.calendar = replayed.calendar;
  detail::mode = Mode::REPLAY;
}

// Does not count the read; pointer_read does so afterwards, which is why used_up_at is one more
// than the count so far. A line with count 3 sets `left` to 3, and the third call brings it to 0
// and moves to the next line.
PointerState replay_pointer() {
  const auto& lines = replayed.pointer;
  if (replay.left == 0 && replay.pointer < lines.size()) replay.left = lines[replay.pointer].reads;
  if (replay.pointer >= lines.size()) {
    if (!replay.used_up) {
      replay.used_up = true;
      replay.used_up_at = progress.reads + 1;
      if (replayed.ended) {
        differ("at read # the program reads on past the end of the recorded reads",
               {decimal(replay.used_up_at)});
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

// Replaces nothing: in a replay `machine` has to be what replay_pointer returned already. The
// count goes up before mark_frame, so a frame drawn since the last mark is stamped with this read.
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
  // The first look that sees the key is the one kept. If read 5210 sees it and read 5214 fetches
  // it, the line says 5210, and the replay shows it waiting from 5210 on.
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
    return replay_key_ready() ? static_cast<int>(replayed.keys[replay.key++].value) : 0;
  }
  if (machine != 0) {
    writer->key(recording.key_seen ? recording.key_seen_at : progress.reads, machine);
    recording.key_seen = false;
  }
  return machine;
}

// A replay also heeds a real quit request, so a person can stop it. With quit_at 90211, read 90210
// still returns the machine's answer and every look from 90211 on returns true.
bool quit_requested(bool machine) {
  if (mode() == Mode::OFF) return machine;
  ++progress.reads;
  if (mode() == Mode::REPLAY) {
    if (machine && !replay.stopped) {
      replay.stopped = true;
      replay.stopped_at = progress.reads;
    }
    const bool recorded = replayed.quit_at != 0 && progress.reads >= replayed.quit_at;
    return recorded || replay.used_up || machine;
  }
  if (machine && !recording.quit_written) {
    recording.quit_written = true;
    writer->quit(progress.reads);
  }
  return machine;
}

int64_t calendar_seconds(int64_t machine) {
  if (mode() == Mode::OFF) return machine;
  ++progress.reads;
  if (mode() == Mode::REPLAY) {
    const auto& reads = replayed.calendar_reads;
    // Only changes are recorded, so this steps to the latest value due by now. With a start of
    // 1767420000 and a change to 1767420031 at read 40112, earlier reads return the first value.
    while (replay.calendar_read < reads.size() &&
           reads[replay.calendar_read].read <= progress.reads) {
      replay.calendar = reads[replay.calendar_read++].value;
    }
    return replay.calendar;
  }
  if (machine != recording.calendar) {
    recording.calendar = machine;
    writer->calendar(progress.reads, machine);
  }
  return machine;
}

// In a replay the pointer is into the stored run and dies at the next stop() or begin call.
const char* build_credit(const char* machine) {
  if (mode() == Mode::REPLAY && replayed.has_credit) return replayed.credit.c_str();
  return machine;
}

// Marks before it flushes, so the changed frame goes out with the flush; the pending pointer run
// stays in memory.
void waited(uint64_t ms) {
  if (mode() == Mode::OFF) return;
  mark_frame();
  progress.run_ms += ms;
  if (mode() == Mode::RECORD) writer->flush();
}

void tone(int hz) {
  if (mode() == Mode::OFF) return;
  // A negative frequency counts as silence, 0.
  const ToneMark t{progress.reads, progress.run_ms, hz < 0 ? 0 : hz};
  progress.tones = add_tone(progress.tones, t.ms, t.hz);
  ++progress.tone_changes;
  if (mode() == Mode::RECORD) {
    writer->tone(t.read, t.ms, t.hz);
  } else {
    compare_tone(t);
  }
}

// The last frame change is marked first, so that it is written or compared before the end is. The
// mode goes OFF last, because mark_frame depends on it.
int finish(int status) {
  if (mode() == Mode::OFF) return status;
  mark_frame();
  Verdict& v = last_verdict;  // as stop() left it when the run began
  v.reads = progress.reads;
  v.pointer_reads = progress.pointer_reads;
  v.run_ms = progress.run_ms;
  v.tone_changes = progress.tone_changes;
  v.end.status = status;
  for (int i = 0; i < 3; ++i) v.end.score[i] = progress.score[i];
  v.end.frame = frame_digest(frame());
  v.end.tones = progress.tones;
  if (mode() == Mode::RECORD) {
    // The last pointer run has no later state to push it out, so it is written here, ahead of the
    // end line.
    if (recording.pending.reads > 0) writer->pointer(recording.pending);
    recording.pending = PointerRun{};
    writer->end(v.end);
    writer->close();
  } else {
    compare_end(v.end);
    // compare_end returns at once for a cut-short recording, so without this a replay stopped by
    // hand would pass as a match.
    if (replay.stopped && difference.empty()) {
      differ("the replay was stopped at read # by a quit request", {decimal(replay.stopped_at)});
    }
    v.replayed = true;
    v.cut_short = !replayed.ended;
    v.difference = std::move(difference);
    v.matches = v.difference.empty();
  }
  detail::mode = Mode::OFF;
  return status;
}

const Verdict& verdict() {
  return last_verdict;
}

// The writer is kept after finish() so that this can still be asked; after stop() the answer is
// false.
bool recording_failed() {
  return writer && writer->failed();
}

// A difference is told even if the recording was cut short. Meant for a replay's verdict:
// `matches` stays false after a recording.
std::string verdict_text(const Verdict& v) {
  if (!v.matches) {
    return filled_text("the replay differs from the recorded run: #", {v.difference});
  }
  if (v.cut_short) {
    return filled_text(
        "the replay matches the recorded run as far as it goes (# reads; the recording stops "
        "there: the run was cut short)",
        {decimal(v.reads)});
  }
  return filled_text("the replay matches the recorded run (# reads, status #, score # # #)",
                     {decimal(v.reads), signed_text(v.end.status), decimal(v.end.score[0]),
                      decimal(v.end.score[1]), decimal(v.end.score[2])});
}

// Called in mid-recording, it drops the pending pointer run and hands over no end line; finish()
// has to come first for a whole file.
void stop() {
  if (writer) writer->close();
  writer.reset();
  recording = Recording{};
  replay = Replay{};
  progress = Progress{};
  std::destroy_at(&lasting.kept);
  std::construct_at(&lasting.kept);
  detail::mode = Mode::OFF;
  detail::frame_touched = false;
}

}  // namespace platform::run

namespace platform {

// Takes totals, not increments, and the last call before finish() counts. Both begin functions
// clear the score, so call it after them.
void note_score(unsigned draws, unsigned player, unsigned computer) {
  run::progress.score[0] = draws;
  run::progress.score[1] = player;
  run::progress.score[2] = computer;
}

}  // namespace platform
