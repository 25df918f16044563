// The cheat code typed with the arrow keys, and the level skip it unlocks.
#include "game/game.h"
#include "game/texts.h"

namespace {

// Up, Left, Right, Down, Right, Left, Down, Up (1 Up, 2 Down, 3 Left, 4 Right).
constexpr int cheatSequence[] = {1, 3, 4, 2, 4, 3, 2, 1};
static_assert(sizeof cheatSequence / sizeof cheatSequence[0] == kCheatSequenceLength);

}  // namespace

// After a mismatch only Up, the first code, starts a new attempt; no longer overlap is sought.
void feedCheatCode(int code) {
  if (game.cheatMode) return;
  if (code == cheatSequence[game.cheatStep]) {
    game.cheatStep += 1;
  } else {
    game.cheatStep = code == cheatSequence[0] ? 1 : 0;
  }
  if (game.cheatStep == kCheatSequenceLength) {
    game.cheatMode = true;
    game.cheatStep = 0;
    setMessage(textOf(TextId::MessageCheatOn), 2.0);
  }
}

// Skipping counts no knock-down and saves nothing.
void skipLevel() {
  switch (game.st) {
    case Level1:
      game.clearedCountdown = kClearedTime;
      game.st = LevelCleared;
      break;
    case LevelCleared:
      enterLevel2();
      break;
    case Level2:
      game.st = Ending;
      break;
    case Ending:
      resetRun();
      game.st = Level1;
      break;
    default:
      break;
  }
}
