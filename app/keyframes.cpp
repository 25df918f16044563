// Keyframes of a replay: the copy of every replayed global, and its return.
#include "app/keyframes.h"

GameSnapshot takeSnapshot() {
  return everyReplayedGlobal();
}

void restoreSnapshot(const GameSnapshot& snapshot) {
  everyReplayedGlobal() = snapshot;
}
