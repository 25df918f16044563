// The platform-free half of the frame loop: pacing decision, aim latch, dt cap, screen update.
#include "shell/frame.h"

#include "game/game.h"

namespace {

constexpr uint64_t kFramesPerSecond = 60;

// Outside the levels only the clocks move.
void advanceClocks(double dt) {
  game.runClock += dt;
  game.animClock += dt;
}

void updateLevelCleared(double dt) {
  advanceClocks(dt);
  game.clearedCountdown -= dt;
  if (game.clearedCountdown <= 0) enterLevel2();
}

}  // namespace

// In whole milliseconds: elapsed / 1000 >= 1 / 60 exactly when elapsed * 60 >= 1000, so 16 ms
// is too soon and 17 ms is due.
bool frameIsDue(uint64_t nowMilliseconds, uint64_t lastMilliseconds) {
  return (nowMilliseconds - lastMilliseconds) * kFramesPerSecond >= 1000;
}

void updateFrame(double elapsedSeconds) {
  game.aimHeld = game.mouseHeld || game.aimKeyHeld ? 1 : 0;
  // A long stall slows the game down instead of jumping it forward.
  const double dt = elapsedSeconds < kMaxFrameTime ? elapsedSeconds : kMaxFrameTime;
  switch (game.st) {
    case Level1:
      updateTimers(dt);
      updateStalker(dt);
      break;
    case Level2:
      if (game.playerDead == 0) {
        updateTimers(dt);
        updateGunman(dt);
      }
      break;
    case LevelCleared:
      updateLevelCleared(dt);
      break;
    case Title:
    case Dead:
    case Settings:
    case Ending:
      advanceClocks(dt);
      break;
  }
}
