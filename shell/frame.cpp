// The platform-free frame: pacing decision, aim latch, dt cap, screen update, drawing, shake.
#include "shell/frame.h"

#include "game/game.h"
#include "render/render_frame.h"

namespace {

constexpr uint64_t kFramesPerSecond = 60;

// A long stall slows the game down instead of jumping it forward.
double cappedFrameTime(double elapsedSeconds) {
  return elapsedSeconds < kMaxFrameTime ? elapsedSeconds : kMaxFrameTime;
}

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

void updateScreen(double dt) {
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

}  // namespace

// In whole milliseconds: elapsed / 1000 >= 1 / 60 exactly when elapsed * 60 >= 1000, so 16 ms
// is too soon and 17 ms is due.
bool frameIsDue(uint64_t nowMilliseconds, uint64_t lastMilliseconds) {
  return (nowMilliseconds - lastMilliseconds) * kFramesPerSecond >= 1000;
}

LoopStep nextLoopStep(bool eventWaiting, bool windowShown, uint64_t nowMilliseconds,
                      uint64_t lastMilliseconds) {
  if (eventWaiting) return LoopStep::HandleEvent;
  if (!windowShown) return LoopStep::WaitForEvent;
  return frameIsDue(nowMilliseconds, lastMilliseconds) ? LoopStep::RunFrame : LoopStep::Pause;
}

void updateFrame(double elapsedSeconds) {
  game.aimHeld = game.mouseHeld || game.aimKeyHeld ? 1 : 0;
  updateScreen(cappedFrameTime(elapsedSeconds));
}

// The picture takes its own random draws (the gun's shake, the death screen's specks) before the
// present takes the canvas's.
FrameResult runFrame(Canvas& canvas, double elapsedSeconds) {
  updateFrame(elapsedSeconds);
  renderFrame(canvas);
  const CanvasOffset shake = drawShakeOffset();
  return {cappedFrameTime(elapsedSeconds), shake};
}
