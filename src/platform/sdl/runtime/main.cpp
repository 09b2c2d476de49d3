// The game's process entry: the process made safe to run, the desktop options answered, then
// everything else happens in the program's own entry function.
#include "platform/sdl/runtime/command_line.h"
#include "platform/sdl/runtime/process_setup.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  platform::sdl::open_standard_descriptors();  // before anything opens a file
  platform::sdl::ignore_broken_pipes();
  if (const auto status = platform::sdl::answer_option(argc, argv)) return *status;
  return dropline_main(argc, argv);
}
