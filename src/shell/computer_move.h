// The computer's reply: a random opening column, later the searched one, then the fall.
#pragma once

#include <cstdint>

void computer_move(int16_t side);
