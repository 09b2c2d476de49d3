#include "platform/common/run_options.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/program_identity.h"
#include "platform/common/run_session.h"

namespace platform::run {
namespace {

std::string named(const char* path) {
  return std::string(path) + ": ";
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

std::string identity_mismatch(const RunFile& run) {
  return "it was recorded by Dropline " + run.version + " with search " + run.search +
         "; this is Dropline " DROPLINE_VERSION " with search " DROPLINE_SEARCH_DIGEST
         ", so it cannot be replayed here";
}

// The recorded argument as the game's command line, kept for the whole run.
void recorded_command_line(const RunFile& run, int& argc, char**& argv) {
  static std::string argument;
  static char* line[3];
  argument = run.argument;
  line[0] = argc > 0 ? argv[0] : nullptr;
  line[1] = run.has_argument ? argument.data() : nullptr;
  line[2] = nullptr;
  argc = run.has_argument ? 2 : 1;
  argv = line;
}

}  // namespace

std::optional<std::string> take_options(int& argc, char**& argv, Options& out) {
  int i = 1;
  for (; i < argc && argv[i] != nullptr; ++i) {
    const std::string_view a = argv[i];
    if (a == "--fast") {
      out.fast = true;
    } else if (a == "--record" || a == "--replay") {
      if (i + 1 >= argc || argv[i + 1] == nullptr) return std::string(a) + " needs a file";
      (a == "--record" ? out.record : out.replay) = argv[++i];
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
  if (f == nullptr) return named(path) + std::strerror(errno);
  std::string text;
  const bool read = read_whole(f, text);
  std::fclose(f);
  if (!read) return named(path) + "it could not be read";
  if (std::string error = parse_run(text, out); !error.empty()) return named(path) + error;
  if (out.version != DROPLINE_VERSION || out.search != DROPLINE_SEARCH_DIGEST) {
    return named(path) + identity_mismatch(out);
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
    if (f == nullptr) return named(options.record) + std::strerror(errno);
    begin_recording(f, calendar, argc > 1 ? argv[1] : nullptr);
  }
  return {};
}

std::optional<int> open_run(int& argc, char**& argv, Options& options, int64_t calendar) {
  std::string error = take_options(argc, argv, options).value_or("");
  if (error.empty()) error = start(options, argc, argv, calendar);
  if (error.empty()) return std::nullopt;
  std::fputs(("dropline: " + error + "\n").c_str(), stderr);
  return 2;
}

int close_run(const Options& options, int status) {
  finish(status);
  if (options.replay != nullptr) {
    std::fputs(("dropline: " + verdict_text(verdict()) + "\n").c_str(), stderr);
  }
  if (options.record != nullptr && recording_failed()) {
    std::fprintf(stderr, "dropline: %s: the run could not be written whole\n", options.record);
    return 2;
  }
  return status;
}

}  // namespace platform::run
