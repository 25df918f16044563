// Where the enemies stand on the canvas this frame, for the hit tests and the scene alike.
#include <cmath>

#include "game/game.h"

namespace {

constexpr double kStalkerStandingScale = 0.625;
constexpr double kStalkerBob = 9;        // px up and down
constexpr double kStalkerBobRate = 2.1;  // radians per second of animClock
constexpr double kGunmanBob = 6;
constexpr double kGunmanBobRate = 1.4;

}  // namespace

double stalkerScale() {
  if (!(game.windupTimer > 0)) return kStalkerStandingScale;
  return 0.5 + 0.5 * (1 - game.windupTimer / kWindupTime);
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
