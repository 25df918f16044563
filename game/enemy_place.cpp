// Where the enemies stand on the canvas this frame, for the hit tests and the scene alike: their
// drift, how far their attacks have run, their centres.
#include <cmath>

#include "game/game.h"

namespace {

constexpr double kStalkerStandingScale = 0.625;
constexpr double kStalkerBob = 9;        // px up and down
constexpr double kStalkerBobRate = 2.1;  // radians per second of animClock
constexpr double kGunmanBob = 6;
constexpr double kGunmanBobRate = 1.4;

}  // namespace

double windupProgress() {
  return 1 - game.windupTimer / kWindupTime;
}

double gunmanAimProgress() {
  return 1 - game.rt / kGunmanAimTime;
}

// mx may pass the edge by one frame's step before it turns back; it is not clamped.
void driftEnemy(double dt, double edge) {
  game.mx += game.stalkerStep * dt;
  if (std::abs(game.mx) > edge) game.stalkerStep = -game.stalkerStep;
}

double stalkerScale() {
  if (!(game.windupTimer > 0)) return kStalkerStandingScale;
  return 0.5 + 0.5 * windupProgress();
}

CanvasPoint stalkerCentre() {
  return {stalkerScale() * game.mx + kReticleX - game.viewOffset.x,
          kReticleY + kStalkerBob * std::sin(kStalkerBobRate * game.animClock) - game.viewOffset.y};
}

CanvasPoint gunmanCentre() {
  return {kGunmanScale * game.mx + kReticleX - game.viewOffset.x,
          kReticleY + kGunmanBob * std::sin(kGunmanBobRate * game.animClock) - game.viewOffset.y};
}

double enemyPanToReticle() {
  return (game.st == Level2 ? kGunmanScale : stalkerScale()) * game.mx;
}
