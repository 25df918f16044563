// The player's side of both levels: the dodge step and an enemy's blow.
#include "game/cues.h"
#include "game/game.h"
#include "game/texts.h"

namespace {

constexpr double kDodgeTimeLevel1 = 0.9;
constexpr double kDodgeTimeLevel2 = 0.45;
constexpr double kHurtFlashTime = 0.2;

}  // namespace

void startDodge() {
  if (game.playerDead || game.st == Dead || game.dodgeTimer > 0) return;
  game.dodgeTimer = game.st == Level2 ? kDodgeTimeLevel2 : kDodgeTimeLevel1;
  // strike() and aimedShotDodged() compare this time with the start of the wind-up or the aim, so
  // it has to be read from runClock as those are.
  game.dodgeStartedAt = game.runClock;
  emitCue(CueKind::DodgeStep);
  setMessage(textOf(TextId::MessageDodge), 0.5);
}

void hurtPlayer() {
  if (game.cheatMode) {
    game.hearts = kMaxHearts;
    return;
  }
  game.hearts -= 1;
  game.hurtFlashTimer = kHurtFlashTime;
  // Losing the last heart sets playerDead and st together; either one makes startDodge return at
  // once.
  if (game.hearts <= 0) {
    game.hearts = 0;
    game.playerDead = 1;
    game.st = Dead;
  }
}
