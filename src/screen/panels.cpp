// Placeholder so the tree links while this part is being written.
#include "screen/panels.h"
void show_result(int16_t) {}
void highlight_fours() {}
void draw_score_box() {}
void draw_status_box() {}
void show_last_move(int16_t) {}
