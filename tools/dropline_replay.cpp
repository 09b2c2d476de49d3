// Plays a recorded run on the headless machine, on its virtual clock, and says what it came to.
//
//   dropline-replay [--check] [--frame PNG] [--console TEXT] FILE
//
// --check: the status is 0 when everything matches the recording and 1 when something
// differs, named by the read where it first did. --frame: the last frame, as 640 x 350 RGB
// with the pointer drawn in where it shows, for comparing with a real window. --console: what
// the game wrote to its console (the closing text), byte for byte. A file that
// cannot be read, is damaged or was recorded by another version or search is refused with
// status 2, and nothing is run.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "picture/frame_picture.h"
#include "picture/png_file.h"
#include "platform/common/run_options.h"
#include "platform/common/run_session.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/entry.h"

namespace {

constexpr int REFUSED = 2;

struct Args {
  bool check = false;
  const char* frame = nullptr;
  const char* console = nullptr;
  const char* file = nullptr;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check") {
      a.check = true;
    } else if (arg == "--frame" && i + 1 < argc) {
      a.frame = argv[++i];
    } else if (arg == "--console" && i + 1 < argc) {
      a.console = argv[++i];
    } else if (a.file == nullptr && !arg.empty() && arg[0] != '-') {
      a.file = argv[i];
    } else {
      return false;
    }
  }
  return a.file != nullptr;
}

// The last frame with the pointer where it shows, as the window presents it.
bool write_frame(const char* path) {
  static platform::Frame shown;
  shown = platform::frame();
  if (platform::pointer_visible()) platform::compose_pointer(shown.pixels, platform::frame());
  return write_png(path, frame_pixels(shown));
}

bool write_console(const char* path) {
  std::FILE* f = std::fopen(path, "wb");
  if (f == nullptr) return false;
  const std::string& text = platform::headless::console();
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  return std::fclose(f) == 0 && written;
}

void print_outcome(const char* file, const platform::run::Verdict& v) {
  std::printf("%s: %llu reads (%llu of the pointer), run time %llu.%03llu s, %llu tone changes\n",
              file, static_cast<unsigned long long>(v.reads),
              static_cast<unsigned long long>(v.pointer_reads),
              static_cast<unsigned long long>(v.run_ms / 1000),
              static_cast<unsigned long long>(v.run_ms % 1000),
              static_cast<unsigned long long>(v.tone_changes));
  std::printf("status %d, score %u %u %u (draws, yours, mine), last frame %s, tones %s\n",
              v.end.status, v.end.score[0], v.end.score[1], v.end.score[2],
              platform::run::digest_text(v.end.frame).c_str(),
              platform::run::digest_text(v.end.tones).c_str());
  std::printf("%s\n", platform::run::verdict_text(v).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) {
    std::fputs("usage: dropline-replay [--check] [--frame PNG] [--console TEXT] FILE\n", stderr);
    return REFUSED;
  }
  platform::headless::reset();
  platform::headless::quit_when_script_ends(false);
  platform::run::Options options;
  options.replay = args.file;
  options.fast = true;
  char name[] = "dropline";
  char* line[] = {name, nullptr};
  int game_argc = 1;
  char** game_argv = line;
  const std::string error =
      platform::run::start(options, game_argc, game_argv, platform::calendar_seconds());
  if (!error.empty()) {
    std::fprintf(stderr, "dropline-replay: %s\n", error.c_str());
    return REFUSED;
  }
  platform::run::finish(dropline_main(game_argc, game_argv));
  const platform::run::Verdict& v = platform::run::verdict();
  print_outcome(args.file, v);
  if (args.frame != nullptr && !write_frame(args.frame)) {
    std::fprintf(stderr, "dropline-replay: %s: the frame could not be written\n", args.frame);
    return REFUSED;
  }
  if (args.console != nullptr && !write_console(args.console)) {
    std::fprintf(stderr, "dropline-replay: %s: the console text could not be written\n",
                 args.console);
    return REFUSED;
  }
  return args.check && !v.matches ? 1 : 0;
}
