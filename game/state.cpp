// The one game-state record, its start-up values, the run and level resets, and the banner.
#include <cstdio>
#include <cstring>

#include "game/game.h"
#include "game/texts.h"

GameState game;

namespace {

// Every run field at its default. Draws one random number, for sw.
void setRunDefaults() {
  game.hearts = kMaxHearts;
  game.ammo = kMagazineSize;
  game.stalkerHp = kStalkerLife;
  game.knockdowns = 0;
  game.playerDead = 0;
  game.reloading = 0;
  game.sw = drawStalkerDecisionInterval();
  game.stalkerDownTimer = 0;
  game.dodgeTimer = 0;
  game.reloadClock = 0;
  game.roundLoadedFlash = 0;
  game.windupTimer = 0;
  game.windupStartedAt = 0;
  game.lungeTimer = 0;
  game.strikePending = 0;
  game.stalkerDowns = 0;
  game.gunmanFireClock = 0;
  game.lv = 0;
  game.jump = 0;
  game.scareTimer = 0;
  game.scareIndex = 0;
  game.scareDone = 0;
  game.flashlight = 0;
  game.loopClock = 0;
  game.clearedCountdown = 0;
  game.pumpTimer = 0;
  game.recoilTimer = 0;
  game.aimBlend = 0;
  game.animClock = 0;
  game.shakeTimer = 0;
  game.muzzleFlashTimer = 0;
  game.hitMarkerTimer = 0;
  game.hurtFlashTimer = 0;
  game.runClock = 0;
  game.aimHeld = 0;
  game.stalkerStep = kEnemyDriftSpeed;
  game.mx = 0;
  game.viewOffset = {0, 0};
  game.sens = kDefaultSens;
  game.gunmanHp = kGunmanLife;
  game.cover = kCoverPoints;
  game.coverDestroyed = 0;
  game.gunmanAiming = 0;
  game.rt = kGunmanPauseTime;
  game.aimStartedAt = 0;
  game.dodgeStartedAt = -1;
  game.dodgedAtAim = 0;
  game.message[0] = '\0';
  game.messageTimer = 0;
  game.earlierLevelsTime = 0;
}

}  // namespace

void initGameState() {
  game = GameState{};    // lasting fields: all zero, false or Title ...
  game.viewScale = 1.0;  // ... except the window scale
  setRunDefaults();
}

void resetRun() {
  const int32_t knockdowns = game.knockdowns;
  const double sens = game.sens;
  setRunDefaults();
  game.knockdowns = knockdowns;
  game.sens = sens;
}

// The run goes on into level 2, so its time keeps level 1's.
void enterLevel2() {
  const double earlierLevelsTime = game.earlierLevelsTime + game.lv;
  resetRun();
  game.earlierLevelsTime = earlierLevelsTime;
  game.st = Level2;
  setMessage(textOf(TextId::MessageGunmanEnters), 2.4);
}

// The cut is by bytes: a text longer than 159 bytes may end in a broken UTF-8 sequence, which
// the text layer draws as one replacement character.
void setMessage(const char* text, double seconds) {
  const size_t length = strnlen(text, kMessageCapacity - 1);
  memcpy(game.message, text, length);
  game.message[length] = '\0';
  game.messageTimer = seconds;
}

void setMessagef(const char* format, double seconds, int value) {
  char buffer[kMessageCapacity];
  snprintf(buffer, sizeof buffer, format, value);
  setMessage(buffer, seconds);
}
