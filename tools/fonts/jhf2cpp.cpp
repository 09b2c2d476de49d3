// Placeholder so the tree links while this part is being written.
#include <cstdio>
int main(int, char** argv) { FILE* f = std::fopen(argv[2], "w"); std::fputs("int gothic_font_placeholder;\n", f); std::fclose(f); return 0; }
