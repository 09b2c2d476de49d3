// Placeholder so the tree links while this part is being written.
#include "screen/info_screen.h"
void show_info_screen() {}
