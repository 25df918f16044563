// The pump gun: firing on both levels, the two hit tests, the reload, Z19's knock-down.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/cues.h"
#include "game/game.h"
#include "game/texts.h"

namespace {

constexpr double kPumpTime = 0.45;
constexpr double kShotShake = 0.16;
constexpr double kHitMarkerTime = 0.14;
constexpr double kLuckyHitChance = 0.15;  // a hip shot that misses by aim still hits this often
constexpr double kShellLoadTime = 0.12;
constexpr double kStalkerDownTime = 2.8;
constexpr double kSightHalfWidth = 80;    // the enemy's centre must lie strictly within this box
constexpr double kSightHalfHeight = 120;  // around the reticle

// The all-time total stops at the largest number it can hold instead of wrapping round.
void countKnockdown() {
  if (game.knockdowns < std::numeric_limits<int32_t>::max()) game.knockdowns += 1;
}

void fireShell() {
  game.ammo = game.cheatMode ? kMagazineSize : game.ammo - 1;
  game.pumpTimer = kPumpTime;
  game.recoilTimer = kRecoilTime;
  game.shakeTimer = kShotShake;
  game.muzzleFlashTimer = kMuzzleFlashTime;
  emitCue(game.aimBlend >= kAimedThreshold ? CueKind::ShotRaised : CueKind::ShotHip);
}

// The checks both levels make after their own; true when a shell may be fired.
bool gunCanFire() {
  if (game.reloading > 0) {
    emitCue(CueKind::ShotRefused);
    setMessage(textOf(TextId::MessageReloading), 0.5);
    return false;
  }
  if (game.pumpTimer > 0) {
    emitCue(CueKind::ShotRefused);
    return false;
  }
  if (game.ammo <= 0 && !game.cheatMode) {
    emitCue(CueKind::DryClick);
    setMessage(textOf(TextId::MessageNoShells), 0.9);
    return false;
  }
  return true;
}

// A hip shot that did not hit by aim gets one random draw for a lucky hit.
bool hipShotIsLucky() {
  return random01() < kLuckyHitChance;
}

void woundStalker() {
  game.stalkerHp -= game.cheatMode ? kStalkerLife : 1;
  game.hitMarkerTimer = kHitMarkerTime;
  emitCue(CueKind::StalkerHit, stalkerCentre().x);
}

void woundGunman() {
  game.gunmanHp -= game.cheatMode ? kGunmanLife : 1;
  game.hitMarkerTimer = kHitMarkerTime;
  emitCue(CueKind::GunmanHit, gunmanCentre().x);
}

void shootAtStalker() {
  if (stalkerInSights()) {
    woundStalker();
    setMessagef(textOf(TextId::MessageStalkerHit), 0.9, std::max(game.stalkerHp, 0));
  } else if (game.aimBlend > kAimedThreshold) {
    setMessage(textOf(TextId::MessageStalkerMissed), 0.8);
    return;
  } else if (hipShotIsLucky()) {
    woundStalker();
    setMessage(textOf(TextId::MessageStalkerHipLucky), 0.9);
  } else {
    setMessage(textOf(TextId::MessageStalkerHipWild), 0.8);
    return;
  }
  if (game.stalkerHp <= 0) knockDownStalker();
}

void shootAtGunman() {
  if (game.aimBlend >= kAimedThreshold && gunmanInSights()) {
    woundGunman();
    setMessagef(textOf(TextId::MessageGunmanHit), 0.9, std::max(game.gunmanHp, 0));
  } else if (game.aimBlend > kAimedThreshold) {
    setMessage(textOf(TextId::MessageGunmanMissed), 0.8);
  } else if (hipShotIsLucky()) {
    woundGunman();
    setMessage(textOf(TextId::MessageGunmanHipLucky), 0.9);
  } else {
    setMessage(textOf(TextId::MessageGunmanHipWild), 0.8);
  }
}

// VOK beaten: the run is won and counts as a knock-down. The last hit's message stays.
void defeatGunman() {
  game.gunmanHp = 0;
  countKnockdown();
  saveProgress();
  emitCue(CueKind::GunmanDefeated, gunmanCentre().x);
  game.st = Ending;
}

void fireOnLevel1() {
  if (!game.flashlight) {
    emitCue(CueKind::ShotRefused);
    setMessage(textOf(TextId::MessageTooDark), 0.9);
    return;
  }
  if (game.stalkerDownTimer > 0) {
    emitCue(CueKind::ShotRefused);
    setMessage(textOf(TextId::MessageAlreadyDown), 0.8);
    return;
  }
  if (!gunCanFire()) return;
  fireShell();
  shootAtStalker();
}

void fireOnLevel2() {
  if (!gunCanFire()) return;
  fireShell();
  shootAtGunman();
  if (game.gunmanHp <= 0) defeatGunman();
}

bool centreInSights(CanvasPoint centre) {
  return std::abs(centre.x - kReticleX) < kSightHalfWidth &&
         std::abs(centre.y - kReticleY) < kSightHalfHeight;
}

void loadShells() {
  game.roundLoadedFlash = kLoadedFlashTime;
  do {
    game.reloadClock -= kShellLoadTime;
    game.ammo += 1;
    emitCue(CueKind::ShellIn);
  } while (game.reloadClock >= kShellLoadTime && game.ammo < kMagazineSize);
}

}  // namespace

void fireWeapon() {
  if (game.playerDead) return;
  if (game.st == Level1) {
    fireOnLevel1();
  } else if (game.st == Level2) {
    fireOnLevel2();
  }
}

bool stalkerInSights() {
  if (game.stalkerDownTimer > 0 || game.playerDead || game.aimBlend < kAimedThreshold) {
    return false;
  }
  return centreInSights(stalkerCentre());
}

// Geometry only: the caller checks that the gun is raised.
bool gunmanInSights() {
  return centreInSights(gunmanCentre());
}

void knockDownStalker() {
  game.stalkerDownTimer = kStalkerDownTime;
  countKnockdown();
  game.stalkerDowns += 1;
  emitCue(CueKind::StalkerDown, stalkerCentre().x);
  setMessagef(textOf(TextId::MessageStalkerDown), 1.6, game.stalkerDowns);
  saveProgress();
}

void startReload() {
  if (game.playerDead) return;
  if (game.reloading > 0) {
    setMessage(textOf(TextId::MessageReloading), 0.5);
  } else if (game.ammo >= kMagazineSize) {
    setMessage(textOf(TextId::MessageMagazineFull), 0.5);
  } else {
    game.reloading = 1;
    game.reloadClock = 0;
    setMessage(textOf(TextId::MessageLoadingOneByOne), 0.5);
  }
}

// Shells go in one per 0.12 s; once the magazine is full the remainder is dropped.
void advanceReload(double dt) {
  if (game.reloading <= 0) return;
  game.reloadClock += dt;
  if (game.reloadClock >= kShellLoadTime && game.ammo < kMagazineSize) loadShells();
  if (game.ammo >= kMagazineSize) {
    game.reloading = 0;
    game.reloadClock = 0;
    game.ammo = kMagazineSize;
    setMessage(textOf(TextId::MessageReloaded), 1.0);
  }
}
