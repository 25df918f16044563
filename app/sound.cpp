// Gathers what a frame should sound like from the rules' cues and the state, and passes it on.
#include "app/sound.h"

#include "app/captions.h"
#include "app/options.h"
#include "game/game.h"
#include "game/texts.h"

bool soundOn = true;
ScreenState screenHeard = Title;

namespace {

CueSink installedSink = nullptr;

// A screen entered since the last frame, however it was entered, sounds its sting once.
void noteScreenSting() {
  if (game.st == screenHeard) return;
  screenHeard = game.st;
  switch (game.st) {
    case Dead:
      emitCue(CueKind::DeathSting);
      break;
    case LevelCleared:
      emitCue(CueKind::ClearedSting);
      break;
    case Ending:
      emitCue(CueKind::EndingSting);
      break;
    default:
      break;
  }
}

double flag(bool on) {
  return on ? 1.0 : 0.0;
}

// What the switch's cue carries: 0 while sound is off, else the player's volume as a gain.
double soundLevel() {
  return soundOn ? playOptions.volume / 100.0 : 0.0;
}

// Z19 is heard while it is up and the player lives; its wind-up is frozen while it is down.
void noteStalkerStates() {
  const bool running = game.st == Level1 && game.stalkerDownTimer <= 0 && !game.playerDead;
  const double windup = running && game.windupTimer > 0 ? windupProgress() : 0;
  emitCue(CueKind::Chainsaw, stalkerCentre().x, flag(running));
  emitCue(CueKind::ChainsawLight, kReticleX, flag(game.flashlight != 0));
  emitCue(CueKind::ChainsawWindup, kReticleX, windup);
}

void noteLevelStates() {
  noteStalkerStates();
  const bool aiming = game.st == Level2 && game.gunmanAiming && !game.playerDead;
  emitCue(CueKind::GunmanAim, gunmanCentre().x, aiming ? gunmanAimProgress() : 0);
  emitCue(CueKind::Heartbeat, kReticleX, flag(onLevel() && game.hearts == 1));
  emitCue(CueKind::RoomTone, kReticleX, flag(onLevel()));
  emitCue(CueKind::Blackout, kReticleX, flag(onLevel() && game.scareTimer > 0));
  emitCue(CueKind::SoundSwitch, kReticleX, soundLevel());
}

}  // namespace

void setCueSink(CueSink sink) {
  installedSink = sink;
}

CueSink currentCueSink() {
  return installedSink;
}

void toggleSound() {
  soundOn = !soundOn;
  if (onLevel())
    setMessage(textOf(soundOn ? TextId::MessageSoundOn : TextId::MessageSoundOff), 0.9);
  saveProgress();
}

// The switch's state goes first, so that a shot just after M is not dropped by a mixer that has
// not yet heard the switch turn on.
void passInputCues() {
  if (pendingCues.count == 0) return;
  captionCues(pendingCues.cues, pendingCues.count);
  if (soundOn && installedSink) {
    const Cue soundSwitch = {CueKind::SoundSwitch, static_cast<float>(kReticleX),
                             static_cast<float>(soundLevel())};
    installedSink(&soundSwitch, 1);
    installedSink(pendingCues.cues, pendingCues.count);
  }
  pendingCues.count = 0;
}

// With sound off the frame's events are dropped here, so that none reaches the mixer ahead of
// the switch's own state cue; the states still go, and the lasting sounds stop. The captions
// take the events before that, as sound on would hear them.
void passFrameCues() {
  noteScreenSting();
  captionCues(pendingCues.cues, pendingCues.count);
  if (!soundOn) pendingCues.count = 0;
  const int firstState = pendingCues.count;
  noteLevelStates();
  captionCues(pendingCues.cues + firstState, pendingCues.count - firstState);
  if (installedSink) installedSink(pendingCues.cues, pendingCues.count);
  pendingCues.count = 0;
}
