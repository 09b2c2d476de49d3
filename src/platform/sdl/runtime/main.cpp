// The game's process entry: everything else happens in the program's own entry function.
#include "shell/entry.h"

int main(int argc, char** argv) {
  return dropline_main(argc, argv);
}
