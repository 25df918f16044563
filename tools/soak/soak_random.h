// The soak run's own random source for its input choices, apart from the game's shared one.
#pragma once

#include <cstdint>

// splitmix64: small, fast, and the same sequence everywhere for a seed.
struct SoakRandom {
  uint64_t state;
};

inline uint64_t nextRandom(SoakRandom& random) {
  uint64_t z = (random.state += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// 0 <= result < 1, in steps of 2^-53.
inline double uniform01(SoakRandom& random) {
  return static_cast<double>(nextRandom(random) >> 11) * 0x1.0p-53;
}

// 0 <= result < count.
inline int below(SoakRandom& random, int count) {
  return static_cast<int>(nextRandom(random) % static_cast<uint64_t>(count));
}

// low <= result <= high.
inline int between(SoakRandom& random, int low, int high) {
  return low + below(random, high - low + 1);
}
