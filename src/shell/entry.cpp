// Placeholder so the tree links while this part is being written.
#include "shell/entry.h"
int dropline_main(int, char**) { return 0; }
void print_closing_text() {}
