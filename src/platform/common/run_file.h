// A recorded run as a file: printable ASCII, one item a line, that a player can attach to a
// report and a person can read.
//
//   dropline-run 1               the format and its version
//   version 91.01.14             the program that recorded it
//   search 477dce8305b99084      the digest of its search's behaviour
//   calendar 1767420000          the calendar seconds the run started with
//   argument D                   the first command-line argument, if there was one
//   credit Written in C++20 ...  the build's credit line, which the information page shows
//   p 320 175 0 1500             1500 successive pointer reads returned x 320, y 175, no button
//   k 5210 113                   key code 113 was first seen at read 5210
//   q 90211                      the quit request was first seen at read 90211
//   c 40112 1767420031           the calendar read at read 40112 returned 1767420031
//   f 5212 0c1d...               the frame's digest after a change, as of read 5212
//   t 5212 3004 1800             at read 5212, run time 3004 ms, the tone became 1800 Hz (0: off)
//   end 0 1 2 0 <frame> <tones>  the exit status, the score (draws, yours, mine) and the digests
//                                of the last frame and of the whole tone timeline
//   # ...                        a comment, anywhere after the first line
//
// A read is any answer the program takes from the machine: a pointer read, a look at the keys,
// a key read, a look at the quit request, a calendar read; they are numbered from 1 in order.
// Run time is the program's own: the milliseconds of its waits, and one for every pointer
// read that found no button down. The game decides only from what these reads return, so
// replaying them gives the same run on any backend.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::run {

constexpr int FORMAT_VERSION = 1;
// A longer file is refused (an endless one too): a day of play records a few megabytes.
constexpr uint64_t MAX_FILE_BYTES = 64ull << 20;
constexpr size_t MAX_LINE = 1024;
constexpr uint64_t MAX_RUN_READS = 1000000000ull;      // one line's repeat count
constexpr uint64_t MAX_READS = 4000000000000ull;       // a read number
constexpr uint64_t MAX_POINTER_READS = 4000000000ull;  // all the pointer lines together

struct PointerRun {
  int x, y;
  unsigned buttons;
  uint64_t reads;
};

// A value the program read at a given read: a key code, or calendar seconds.
struct StampedValue {
  uint64_t read;
  int64_t value;
};

struct FrameMark {
  uint64_t read;
  uint64_t digest;
  bool operator==(const FrameMark&) const = default;
};

struct ToneMark {
  uint64_t read;
  uint64_t ms;
  int hz;
  bool operator==(const ToneMark&) const = default;
};

struct RunEnd {
  int status = 0;
  unsigned score[3] = {0, 0, 0};  // draws, the player's wins, the computer's wins
  uint64_t frame = 0;
  uint64_t tones = 0;
};

struct RunFile {
  std::string version;
  std::string search;
  int64_t calendar = 0;
  bool has_argument = false;
  std::string argument;
  bool has_credit = false;
  std::string credit;
  std::vector<PointerRun> pointer;
  std::vector<StampedValue> keys;
  uint64_t quit_at = 0;  // 0: no quit request
  std::vector<StampedValue> calendar_reads;
  std::vector<FrameMark> frames;
  std::vector<ToneMark> tones;
  bool ended = false;  // false: the run was cut short (the program killed, say)
  RunEnd end;
};

// Reads a whole file's text. Empty on success; otherwise one line that says what is wrong and
// where ("line 12: ...").
std::string parse_run(std::string_view text, RunFile& out);

// The argument as a line holds it: printable ASCII as it is, a backslash doubled, any other
// byte as \xHH; and back (false for a malformed escape).
std::string escape_argument(std::string_view raw);
bool unescape_argument(std::string_view text, std::string& out);
// One byte of it escaped, at `out` (room for MAX_ESCAPE); returns the characters written.
constexpr size_t MAX_ESCAPE = 4;
size_t escape_byte(char ch, char* out);

std::string digest_text(uint64_t digest);  // 16 lower-case hex digits

}  // namespace platform::run
