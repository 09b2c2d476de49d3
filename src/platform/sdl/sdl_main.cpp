// Placeholder so the tree links while this part is being written.
#include "shell/entry.h"
int main(int argc, char** argv) { return dropline_main(argc, argv); }
