// dropline-first-frame: runs the game on the headless machine until it first waits for a
// press and writes that screen as the player sees it (the hand pointer included, in the middle
// where the mouse driver puts it) to a PNG, one pixel a frame pixel: what every backend must
// show first. Arguments: the path, then optionally the game's own first argument (D... starts
// the search trace).
#include <cstdio>

#include "picture/frame_picture.h"
#include "picture/png_file.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/entry.h"

namespace {

// The frame with the pointer composed in, as it is shown.
bool write_shown_frame(const char* path) {
  static platform::Frame shown;
  shown = platform::frame();
  platform::compose_pointer(shown.pixels, platform::frame());
  return write_png(path, frame_pixels(shown));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: dropline-first-frame OUTPUT.png [GAME-ARGUMENT]\n");
    return 2;
  }
  namespace headless = platform::headless;
  headless::reset();
  bool taken = false, written = false;
  // The first poll finds the script empty: the screen is complete. The run then quits.
  headless::on_script_end([&taken, &written, path = argv[1]] {
    if (taken) return;
    taken = true;
    written = write_shown_frame(path);
  });
  char name[] = "dropline";
  char* game_argv[] = {name, argc == 3 ? argv[2] : nullptr, nullptr};
  const int status = dropline_main(argc == 3 ? 2 : 1, game_argv);
  if (status != 0 || !written) {
    std::fprintf(stderr, "dropline-first-frame: %s\n",
                 status != 0 ? "the game did not start" : "cannot write the PNG");
    return 1;
  }
  return 0;
}
