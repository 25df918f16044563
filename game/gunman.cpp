// VOK on level 2: drift, the pause-and-aim cycle, shots into the cover, the aimed shot.
#include "game/cues.h"
#include "game/game.h"

namespace {

constexpr double kDriftEdge = 130;          // the drift turns beyond ±130 px
constexpr double kCoverShotInterval = 0.6;  // VOK shoots into the cover this often while aiming
constexpr double kCoverShotShake = 0.12;
constexpr double kCoverDestroyedShake = 0.5;
constexpr double kAimedShotShake = 0.22;
constexpr double kDodgedShake = 0.18;
constexpr double kDodgeGrace = 0.02;  // a dodge begun this little before the aim still counts

void destroyCover() {
  game.cover = 0;
  game.coverDestroyed = 1;
  emitCue(CueKind::CoverBreaks, gunmanCentre().x);
}

void shootIntoCover(double dt) {
  if (!game.gunmanAiming || game.coverDestroyed) return;
  game.gunmanFireClock += dt;
  if (game.gunmanFireClock < kCoverShotInterval) return;
  game.shakeTimer = kCoverShotShake;
  do {
    game.gunmanFireClock -= kCoverShotInterval;
    if (game.cover <= 1) {
      destroyCover();
      game.shakeTimer = kCoverDestroyedShake;
      return;
    }
    game.cover -= 1;
    emitCue(CueKind::CoverShot, gunmanCentre().x);
  } while (game.gunmanFireClock >= kCoverShotInterval);
}

// A step running when the aim began spoils the whole aim phase; otherwise the shot is dodged by
// a step begun during this aim and still running.
bool aimedShotDodged() {
  return game.dodgeTimer > 0 && !game.dodgedAtAim &&
         game.dodgeStartedAt >= game.aimStartedAt - kDodgeGrace;
}

void startAiming() {
  game.gunmanAiming = 1;
  game.rt = kGunmanAimTime;
  game.aimStartedAt = game.runClock;
  game.dodgedAtAim = game.dodgeTimer > 0 ? 1 : 0;
  game.dodgeStartedAt = -1;
  game.gunmanFireClock = 0;
}

void startPause() {
  game.gunmanAiming = 0;
  game.rt = kGunmanPauseTime;
  game.dodgedAtAim = 0;
  game.dodgeStartedAt = -1;
}

// The cover never shields the player: every shot not dodged costs a heart.
void fireAimedShot() {
  const bool dodged = aimedShotDodged();
  if (!game.coverDestroyed) {
    game.cover -= 1;
    if (game.cover <= 0) destroyCover();
  }
  game.shakeTimer = kAimedShotShake;
  emitCue(dodged ? CueKind::GunmanShotDodged : CueKind::GunmanShotHit, gunmanCentre().x);
  if (dodged) {
    game.shakeTimer = kDodgedShake;
  } else {
    hurtPlayer();
  }
  startPause();
}

}  // namespace

void updateGunman(double dt) {
  driftEnemy(dt, kDriftEdge);
  game.rt -= dt;
  shootIntoCover(dt);
  if (game.rt > 0) return;
  if (game.gunmanAiming) {
    fireAimedShot();
  } else {
    startAiming();
  }
}
