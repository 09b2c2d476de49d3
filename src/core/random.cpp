// The run time's pseudo-random generator, a 32-bit linear congruential one, and random_upto.
#include "core/random.h"

namespace {
uint32_t state = 1;  // as if seeded with 1, until the program seeds it
}

void seed_random(uint16_t seed) {
  state = seed;
}

int next_random() {
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

int16_t random_upto(int16_t n) {
  // No value lies in 1..n for n below 1, and the draw below would never end: such an n is
  // taken as 1.
  if (n < 1) n = 1;
  const int mask = n <= 3 ? 3 : n <= 7 ? 7 : n <= 15 ? 15 : 255;
  int value = 0;
  do {
    value = next_random() & mask;
  } while (value == 0 || value > n);
  return static_cast<int16_t>(value);
}
