#include "platform/common/run_options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/filled_text.h"
#include "core/program_identity.h"
#include "platform/common/run_format.h"
#include "platform/common/run_session.h"

namespace platform::run {
namespace {

// A message about a file: its name, then what is wrong with it.
std::string named(const char* path, const char* what) {
  return format("%s: %s", path, what);
}

// One line on standard error, "dropline: " first.
void tell(const std::string& line) {
  std::fputs(format("dropline: %s\n", line.c_str()).c_str(), stderr);
}

// The whole file, at most MAX_FILE_BYTES and one byte more (so that a longer or an endless one
// shows as longer).
bool read_whole(std::FILE* f, std::string& out) {
  char chunk[65536];
  while (out.size() <= MAX_FILE_BYTES) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f);
    out.append(chunk, n);
    if (n < sizeof chunk) return std::ferror(f) == 0;
  }
  return true;
}

std::string identity_mismatch(const char* path, const RunFile& run) {
  return format(
      "%s: it was recorded by Dropline %s with search %s; this is Dropline " DROPLINE_VERSION
      " with search " DROPLINE_SEARCH_DIGEST ", so it cannot be replayed here",
      path, run.version.c_str(), run.search.c_str());
}

// The recorded argument as the game's command line, kept for the whole run.
void recorded_command_line(const RunFile& run, int& argc, char**& argv) {
  static char argument[MAX_LINE + 1];  // a line holds less than MAX_LINE bytes of it
  static char* line[3];
  const size_t length = std::min(run.argument.size(), MAX_LINE);
  std::memcpy(argument, run.argument.data(), length);
  argument[length] = '\0';
  line[0] = argc > 0 ? argv[0] : nullptr;
  line[1] = run.has_argument ? argument : nullptr;
  line[2] = nullptr;
  argc = run.has_argument ? 2 : 1;
  argv = line;
}

}  // namespace

std::optional<std::string> take_options(int& argc, char**& argv, Options& out) {
  int i = 1;
  for (; i < argc && argv[i] != nullptr; ++i) {
    const char* a = argv[i];
    const bool record = std::strcmp(a, "--record") == 0;
    if (std::strcmp(a, "--fast") == 0) {
      out.fast = true;
    } else if (record || std::strcmp(a, "--replay") == 0) {
      if (i + 1 >= argc || argv[i + 1] == nullptr) {
        return filled_text("# needs a file", {a});
      }
      (record ? out.record : out.replay) = argv[++i];
    } else {
      break;
    }
  }
  if (out.record != nullptr && out.replay != nullptr) {
    return std::string("--record and --replay cannot be used together");
  }
  if (out.fast && out.replay == nullptr) return std::string("--fast goes with --replay");
  // The game's argv[0] stays; the options are gone from its view.
  argv[i - 1] = argv[0];
  argv += i - 1;
  argc -= i - 1;
  return std::nullopt;
}

std::string load_replay(const char* path, RunFile& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (f == nullptr) return named(path, std::strerror(errno));
  std::string text;
  const bool read = read_whole(f, text);
  std::fclose(f);
  if (!read) return named(path, "it could not be read");
  if (std::string error = parse_run(text, out); !error.empty()) {
    return named(path, error.c_str());
  }
  // Words of a line: printable, so compared as C strings.
  if (std::strcmp(out.version.c_str(), DROPLINE_VERSION) != 0 ||
      std::strcmp(out.search.c_str(), DROPLINE_SEARCH_DIGEST) != 0) {
    return identity_mismatch(path, out);
  }
  return {};
}

std::string start(const Options& options, int& argc, char**& argv, int64_t calendar) {
  if (options.replay != nullptr) {
    RunFile run;
    if (std::string error = load_replay(options.replay, run); !error.empty()) return error;
    recorded_command_line(run, argc, argv);
    begin_replay(std::move(run));
    return {};
  }
  if (options.record != nullptr) {
    std::FILE* f = std::fopen(options.record, "wb");
    if (f == nullptr) return named(options.record, std::strerror(errno));
    begin_recording(f, calendar, argc > 1 ? argv[1] : nullptr);
  }
  return {};
}

std::optional<int> open_run(int& argc, char**& argv, Options& options, int64_t calendar) {
  std::string error = take_options(argc, argv, options).value_or("");
  if (error.empty()) error = start(options, argc, argv, calendar);
  if (error.empty()) return std::nullopt;
  tell(error);
  return 2;
}

int close_run(const Options& options, int status) {
  finish(status);
  if (options.replay != nullptr) tell(verdict_text(verdict()));
  if (options.record != nullptr && recording_failed()) {
    tell(named(options.record, "the run could not be written whole"));
    return 2;
  }
  return status;
}

}  // namespace platform::run
