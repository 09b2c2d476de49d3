// The run time's generator and random_upto.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/random.h"

namespace {

// The generator's formula, written out independently: 32-bit state, multiply and add.
struct Lcg {
  uint64_t state;
  int next() {
    state = (state * 1103515245ull + 12345ull) % 4294967296ull;
    return static_cast<int>((state / 65536) % 32768);
  }
};

TEST(Random, FirstValuesFollowTheFormula) {
  seed_random(1);
  EXPECT_EQ(next_random(), 16838);  // (1103515245 + 12345) >> 16 = 16838
  for (uint16_t seed : {uint16_t{0}, uint16_t{1}, uint16_t{42}, uint16_t{12345}, uint16_t{65535}}) {
    seed_random(seed);
    Lcg model{seed};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(next_random(), model.next()) << seed << " #" << i;
  }
}

TEST(Random, ReseedingRepeatsTheSequence) {
  seed_random(777);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(random_upto(8));
  seed_random(777);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(random_upto(8), first[i]);
}

// random_upto's draws, modelled: mask by the size of n, redraw while 0 or above n.
int model_upto(Lcg& g, int n) {
  const int mask = n <= 3 ? 3 : n <= 7 ? 7 : n <= 15 ? 15 : 255;
  for (;;) {
    const int v = g.next() & mask;
    if (v != 0 && v <= n) return v;
  }
}

TEST(Random, UptoUsesTheMaskForTheSizeOfN) {
  for (int n : {1, 2, 3, 4, 7, 8, 15, 16, 100, 255, 256, 1000}) {
    seed_random(4321);
    Lcg model{4321};
    for (int i = 0; i < 50; ++i)
      EXPECT_EQ(random_upto(static_cast<int16_t>(n)), model_upto(model, n)) << n;
  }
}

TEST(Random, UptoIsUniformOverOneToN) {
  seed_random(2024);
  for (int n : {1, 2, 3, 5, 7, 8, 13, 16, 40}) {
    std::vector<int> count(n + 1, 0);
    const int per_value = 2000;
    for (int i = 0; i < per_value * n; ++i) {
      const int v = random_upto(static_cast<int16_t>(n));
      ASSERT_GE(v, 1) << n;
      ASSERT_LE(v, n) << n;
      count[v]++;
    }
    for (int v = 1; v <= n; ++v) {
      EXPECT_GT(count[v], per_value * 8 / 10) << "n " << n << " value " << v;
      EXPECT_LT(count[v], per_value * 12 / 10) << "n " << n << " value " << v;
    }
  }
}

TEST(Random, UptoAboveTwoHundredFiftyFiveStaysWithinOneTo255) {
  seed_random(99);
  for (int n : {256, 1000, 32767}) {
    std::vector<int> count(256, 0);
    for (int i = 0; i < 255 * 400; ++i) {
      const int v = random_upto(static_cast<int16_t>(n));
      ASSERT_GE(v, 1);
      ASSERT_LE(v, 255) << n;
      count[v]++;
    }
    for (int v = 1; v <= 255; ++v) {
      EXPECT_GT(count[v], 400 * 6 / 10) << "n " << n << " value " << v;
      EXPECT_LT(count[v], 400 * 14 / 10) << "n " << n << " value " << v;
    }
  }
}

TEST(Random, UptoBelowOneGivesOne) {
  seed_random(5);
  EXPECT_EQ(random_upto(0), 1);
  EXPECT_EQ(random_upto(-7), 1);
}

}  // namespace
