// The shared random source: the classic C run-time linear congruential sequence, so a seed
// gives the same game on every platform.
#include "game/game.h"

uint32_t randomState = 1;

void seedRandom(uint32_t seed) {
  randomState = seed;
}

int randomInt() {
  randomState = randomState * 214013u + 2531011u;  // modulo 2^32 by unsigned wrap-around
  return static_cast<int>((randomState >> 16) & 0x7FFFu);
}

double random01() {
  return randomInt() / 32767.0;
}
