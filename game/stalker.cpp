// Z19 on level 1: drift, random re-positioning, wind-up and strike, the knock-down pause.
#include "game/cues.h"
#include "game/game.h"

namespace {

constexpr double kDriftEdge = 150;                   // the drift turns beyond ±150 px
constexpr double kRepositionRate = 0.8;              // re-positionings per second, on average
constexpr double kRepositionRange = 2 * kDriftEdge;  // a new position is uniform in ±kDriftEdge
constexpr double kDecisionMin = 1.5;                 // the attack decision comes every 1.5 ..
constexpr double kDecisionSpread = 2.5;              // .. 4.0 s
constexpr double kWindupChance = 0.49;               // share of decisions that start a wind-up
constexpr double kGetUpShake = 0.18;
constexpr double kDodgedShake = 0.22;
constexpr double kCheatHitShake = 0.18;
constexpr double kHitShake = 0.36;

void getUp() {
  game.stalkerHp = kStalkerLife;
  game.sw = drawStalkerDecisionInterval();
  game.windupTimer = 0;
  game.strikePending = 0;
  game.shakeTimer = kGetUpShake;
}

void clearLevel() {
  game.stalkerHp = 0;
  game.clearedCountdown = kClearedTime;
  game.st = LevelCleared;
}

// True while Z19 is down, including the frame it gets up (or the level ends).
bool runDownPause(double dt) {
  if (game.stalkerDownTimer <= 0) return false;
  game.stalkerDownTimer -= dt;
  if (game.stalkerDownTimer <= 0) {
    game.stalkerDownTimer = 0;
    if (game.stalkerDowns < kStalkerDownsToClear) {
      getUp();
    } else {
      clearLevel();
    }
  }
  return true;
}

void maybeReposition(double dt) {
  const double r1 = random01();
  if (kRepositionRate * dt > r1) game.mx = kRepositionRange * random01() - kDriftEdge;
}

// A decision that falls during a running wind-up only draws the next interval.
void decideAttack(double dt) {
  game.sw -= dt;
  if (game.sw > 0) return;
  game.sw = drawStalkerDecisionInterval();
  if (game.windupTimer > 0) return;
  if (random01() < kWindupChance) {
    game.windupStartedAt = game.runClock;
    game.strikePending = 1;
    game.windupTimer = kWindupTime;
  }
}

// A dodge step still running, or one begun since the wind-up started, makes the strike miss.
void strike() {
  game.strikePending = 0;
  game.lungeTimer = kLungeTime;
  if (game.dodgeTimer > 0 || game.dodgeStartedAt >= game.windupStartedAt) {
    emitCue(CueKind::StrikeMissed, stalkerCentre().x);
    game.shakeTimer = kDodgedShake;
    return;
  }
  emitCue(CueKind::StrikeHit, stalkerCentre().x);
  game.shakeTimer = game.cheatMode ? kCheatHitShake : kHitShake;
  hurtPlayer();
}

void runWindup(double dt) {
  if (game.windupTimer <= 0) return;
  game.windupTimer -= dt;
  if (game.windupTimer > 0) return;
  game.windupTimer = 0;
  if (game.strikePending) strike();
}

}  // namespace

// The random draws of a frame come in this order, each only on its path: the re-positioning
// chance, the new position, the next decision interval, the wind-up chance.
void updateStalker(double dt) {
  if (runDownPause(dt)) return;
  driftEnemy(dt, kDriftEdge);
  maybeReposition(dt);
  decideAttack(dt);
  runWindup(dt);
}

double drawStalkerDecisionInterval() {
  return kDecisionMin + kDecisionSpread * random01();
}
