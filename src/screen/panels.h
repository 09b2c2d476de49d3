// The result banner, the rings round every four, the score box and the status box.
#pragma once

#include <cstdint>

void show_result(int16_t outcome);
void highlight_fours();
void draw_score_box();
void draw_status_box();
void show_last_move(int16_t column);
