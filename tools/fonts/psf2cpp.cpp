// Placeholder so the tree links while this part is being written.
#include <cstdio>
int main() { std::puts("int bitmap_font_placeholder;"); return 0; }
