// Shared set-up of the game-rule tests: a fresh state on a known random sequence.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/game.h"

// Start-up values on a seeded random source.
inline void freshGame(uint32_t seed = 1) {
  seedRandom(seed);
  initGameState();
}

// The first seed from which the next random01 draw satisfies the condition, with the source
// seeded to it again so that the draw is still to come.
template <typename Condition>
uint32_t seedWhoseFirstDraw(Condition condition) {
  for (uint32_t seed = 1;; ++seed) {
    seedRandom(seed);
    if (condition(random01())) {
      seedRandom(seed);
      return seed;
    }
  }
}

inline std::string bannerText() {
  return game.message;
}
