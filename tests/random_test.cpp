#include <gtest/gtest.h>

#include "game/game.h"

// The first draws of the classic C run-time sequence for a few seeds.
TEST(RandomSource, ReproducesTheClassicSequence) {
  struct Case {
    uint32_t seed;
    int first[5];
  };
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38, 7719, 21238, 2437, 8855}},
      {12345, {7584, 19164, 25795, 22125, 5828}},
  };
  for (const Case& c : cases) {
    seedRandom(c.seed);
    for (int expected : c.first) EXPECT_EQ(randomInt(), expected) << "seed " << c.seed;
  }
}

TEST(RandomSource, Random01ReachesBothEnds) {
  seedRandom(2708534849u);  // the next state is 0: draw 0
  EXPECT_EQ(random01(), 0.0);
  seedRandom(4028364353u);  // the next state is 0x7FFF0000: draw 32767
  EXPECT_EQ(random01(), 1.0);
}
