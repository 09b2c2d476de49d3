// The run time's generator and random_upto.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/random.h"

namespace {

struct SeedCase {
  uint16_t seed;
  std::vector<int> first;  // the first values after seeding, worked out once outside the program
};

TEST(Random, FirstValuesAfterSeedingArePinned) {
  const SeedCase cases[] = {
      {0, {0, 21468, 9988, 22117, 3498}},
      {1, {16838, 5758, 10113, 17515, 31051}},  // the classic sequence of this generator
      {42, {19081, 17033, 15269, 25461, 13856}},
      {12345, {21468, 9988, 22117, 3498, 16927}},  // 12345 is where seed 0 goes after one step
      {65535, {3238, 11170, 25403, 26479, 27206}},
  };
  for (const SeedCase& c : cases) {
    seed_random(c.seed);
    for (size_t i = 0; i < c.first.size(); ++i)
      EXPECT_EQ(next_random(), c.first[i]) << c.seed << " #" << i;
  }
}

TEST(Random, ReseedingRepeatsTheSequence) {
  seed_random(777);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(random_upto(8));
  seed_random(777);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(random_upto(8), first[i]);
}

struct UptoCase {
  int16_t n;
  std::vector<int> first;  // the first results after seed_random(4321), worked out once outside
};

// The mask by the size of n decides which draws are kept; the pinned results show a wrong mask
// or a wrong redraw rule.
TEST(Random, UptoResultsArePinned) {
  const UptoCase cases[] = {
      {1, {1, 1, 1, 1, 1, 1, 1, 1}},           {3, {1, 2, 3, 2, 3, 3, 2, 2}},
      {5, {1, 4, 2, 3, 3, 2, 2, 1}},           {8, {1, 2, 7, 2, 2, 1, 4, 8}},
      {100, {49, 82, 11, 71, 16, 18, 14, 87}}, {1000, {49, 108, 82, 11, 238, 71, 187, 16}},
  };
  for (const UptoCase& c : cases) {
    seed_random(4321);
    for (size_t i = 0; i < c.first.size(); ++i)
      EXPECT_EQ(random_upto(c.n), c.first[i]) << "n " << c.n << " #" << i;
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
