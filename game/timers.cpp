// The common per-frame update of both level screens: clocks, jump scares, effect timers, aim.
#include <algorithm>
#include <cmath>

#include "game/cues.h"
#include "game/game.h"

namespace {

constexpr double kScareInterval = 30.0;  // a jump scare for every 30 s of the level clock
constexpr int kScareAmmoLoss = 4;
constexpr double kScareShake = 0.4;
constexpr double kLoopPeriod = 3.0;
constexpr double kViewReturn = 0.9;  // view offset kept per frame while not aiming
constexpr double kViewSnap = 0.5;    // smaller offsets snap to the centre
constexpr double kAimRaiseTime = 0.22;

void fireScare() {
  game.scareDone = 1;
  game.scareTimer = kScareBlackout;
  game.ammo = std::max(game.ammo - kScareAmmoLoss, 0);
  game.shakeTimer = kScareShake;
}

// Starts the warning when lv reaches a new mark, or counts the running warning down. True when
// the warning has just run out and its scare has not fired yet.
bool scareWarningEnds(double dt) {
  const int mark = static_cast<int>(game.lv / kScareInterval);
  if (mark > game.scareIndex) {
    game.scareIndex = mark;
    game.scareDone = 0;
    emitCue(CueKind::ScareFace);
    game.jump = std::max(kScareWarning - dt, 0.0);
    return game.jump == 0;
  }
  if (game.jump <= 0) return false;
  const bool alreadyFired = game.scareDone != 0;
  game.jump = std::max(game.jump - dt, 0.0);
  return game.jump == 0 && !alreadyFired;
}

void runScareSchedule(double dt) {
  if (scareWarningEnds(dt)) fireScare();
  decayTimer(game.scareTimer, dt);  // a scare fired just now already loses this frame's dt
}

void advanceLoopClock(double dt) {
  game.loopClock += dt;
  if (game.loopClock >= kLoopPeriod) game.loopClock = 0;  // the excess is dropped
}

void snapSmall(double& component) {
  if (std::abs(component) < kViewSnap) component = 0;
}

void returnView() {
  if (game.aimHeld) return;
  if (game.viewOffset.x == 0 && game.viewOffset.y == 0) return;
  game.viewOffset.x *= kViewReturn;
  game.viewOffset.y *= kViewReturn;
  snapSmall(game.viewOffset.x);
  snapSmall(game.viewOffset.y);
}

// The pump is heard as it completes, when the gun is ready to fire again.
void runPump(double dt) {
  const bool pumping = game.pumpTimer > 0;
  decayTimer(game.pumpTimer, dt);
  if (pumping && game.pumpTimer == 0) emitCue(CueKind::Pump);
}

void moveAimBlend(double dt) {
  const double step = dt / kAimRaiseTime;
  game.aimBlend = std::clamp(game.aimBlend + (game.aimHeld ? step : -step), 0.0, 1.0);
}

}  // namespace

// The order matters: a value set by one step is already decayed by a later step of the same call.
void updateTimers(double dt) {
  game.runClock += dt;
  game.animClock += dt;
  decayTimer(game.lungeTimer, dt);
  game.lv += dt;
  runScareSchedule(dt);
  advanceLoopClock(dt);
  returnView();
  decayTimer(game.shakeTimer, dt);
  decayTimer(game.muzzleFlashTimer, dt);
  decayTimer(game.hitMarkerTimer, dt);
  decayTimer(game.hurtFlashTimer, dt);
  decayTimer(game.messageTimer, dt);
  moveAimBlend(dt);
  decayTimer(game.recoilTimer, dt);
  runPump(dt);
  decayTimer(game.dodgeTimer, dt);
  advanceReload(dt);
  decayTimer(game.roundLoadedFlash, dt);
}
