// The run time's pseudo-random generator (our own, so that results never depend on the C
// library) and random_upto over it.
#pragma once

#include <cstdint>

// Seeding sets the 32-bit state.
void seed_random(uint16_t seed);
// state = state * 1103515245 + 12345 (mod 2^32); returns (state >> 16) & 0x7FFF.
int next_random();
// Uniform over 1 to n for n up to 255, over 1 to 255 for larger n (n at least 1).
int16_t random_upto(int16_t n);
