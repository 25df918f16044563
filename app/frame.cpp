// The platform-free frame: pacing decision, aim latch, dt cap, screen update, drawing, shake.
#include "app/frame.h"

#include "app/captions.h"
#include "app/notices.h"
#include "app/sound.h"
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
    case OptionsScreen:
      advanceClocks(dt);
      break;
  }
}

}  // namespace

// In whole ticks: elapsed / ticksPerSecond >= 1 / 60 exactly when elapsed * 60 >= ticksPerSecond,
// so no rounding can let a frame start early.
bool frameIsDue(uint64_t now, uint64_t last, uint64_t ticksPerSecond) {
  return (now - last) * kFramesPerSecond >= ticksPerSecond;
}

// The first due reading is last + ceil(ticksPerSecond / 60).
uint64_t ticksUntilFrameDue(uint64_t now, uint64_t last, uint64_t ticksPerSecond) {
  const uint64_t interval = (ticksPerSecond + kFramesPerSecond - 1) / kFramesPerSecond;
  const uint64_t elapsed = now - last;
  return elapsed >= interval ? 0 : interval - elapsed;
}

double replayWaitSeconds(double elapsedSeconds) {
  const double seconds = cappedFrameTime(elapsedSeconds);
  return seconds > 0 ? seconds : 0;
}

uint64_t replayWaitTicks(double elapsedSeconds, uint64_t ticksPerSecond) {
  return static_cast<uint64_t>(replayWaitSeconds(elapsedSeconds) *
                               static_cast<double>(ticksPerSecond));
}

LoopStep nextLoopStep(bool eventWaiting, bool windowShown, uint64_t now, uint64_t last,
                      uint64_t ticksPerSecond) {
  if (eventWaiting) return LoopStep::HandleEvent;
  if (!windowShown) return LoopStep::WaitForEvent;
  return frameIsDue(now, last, ticksPerSecond) ? LoopStep::RunFrame : LoopStep::Pause;
}

void updateFrame(double elapsedSeconds) {
  game.aimHeld = game.mouseHeld || game.aimKeyHeld ? 1 : 0;
  showRaisedNotice();
  updateScreen(cappedFrameTime(elapsedSeconds));
  advanceCaptions(cappedFrameTime(elapsedSeconds));
  passFrameCues();
}

// The picture takes its own random draws (the gun's shake, the death screen's specks) before the
// present takes the canvas's.
FrameResult runFrame(Canvas& canvas, double elapsedSeconds) {
  updateFrame(elapsedSeconds);
  renderFrame(canvas);
  const CanvasOffset shake = drawShakeOffset();
  return {cappedFrameTime(elapsedSeconds), shake};
}
