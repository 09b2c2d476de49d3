// The page's entry: the program runs as main, its arguments taken from the page's address
// (runtime/page_state.js); every wait gives the page its turn (time/sleep.js).
#include "shell/entry.h"

int main(int argc, char** argv) {
  return dropline_main(argc, argv);
}
