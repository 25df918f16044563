// What a player would hear, noted by the rules as cues: which event, where, how far along.
// The rules only write cues and never read them, so sound can change nothing of the game.
#pragma once

#include <cstdint>

#include "game/canvas.h"

enum class CueKind : int32_t {
  // Events: each starts one sound.
  ShotHip,
  ShotRaised,
  DryClick,         // a shot asked of an empty magazine
  ShellIn,          // one shell pushed in during a reload
  Pump,             // the pump action completes and the gun is ready again
  FlashlightClick,  // amount 1 on, 0 off
  DodgeStep,
  StrikeHit,     // Z19's strike lands on the player (a cheat-mode hit too)
  StrikeMissed,  // Z19's strike is dodged
  StalkerHit,
  StalkerDown,
  CoverShot,    // VOK's shot into the standing cover: a crack and falling debris
  CoverBreaks,  // the cover's last point is gone
  GunmanShotHit,
  GunmanShotDodged,
  GunmanHit,
  GunmanDefeated,
  ScareFace,  // the jump scare's face shows
  DeathSting,
  ClearedSting,
  EndingSting,
  SensitivityTick,
  ShotRefused,  // the trigger pulled when the gun may not fire: dark, reloading, pumping, Z19 down
  // States: sent once a frame; each holds until the next frame's.
  Chainsaw,        // amount 1 while Z19 is up on level 1, at canvas x
  ChainsawLight,   // amount 1 while the flashlight is on
  ChainsawWindup,  // amount: progress of Z19's wind-up, 0..1 (0 when none runs)
  GunmanAim,       // amount: progress of VOK's aim, 0..1 (0 when he pauses), at canvas x
  Heartbeat,       // amount 1 while one heart is left
  RoomTone,        // amount 1 on the level screens
  Blackout,        // amount 1 during the jump scare's blackout: everything is silent
  SoundSwitch,     // amount: the player's volume as a gain 0..1 while sound is on, 0 while off
};

constexpr int kCueKindCount = static_cast<int>(CueKind::SoundSwitch) + 1;
constexpr int kEventKindCount = static_cast<int>(CueKind::ShotRefused) + 1;

struct Cue {
  CueKind kind;
  float x;       // canvas x of the source, 0..kCanvasWidth (the centre for the player's own sounds)
  float amount;  // the kind's value, as described above
};

constexpr int kCueCapacity = 64;  // far more than one frame notes; further cues are dropped

// The cues noted since the shell last passed them on; the frame function empties it.
struct CueList {
  Cue cues[kCueCapacity];
  int count;
};
extern CueList pendingCues;

void emitCue(CueKind kind, double x = kCanvasCentreX, double amount = 1.0);

// The kind's name as written above ("ShotHip"), for tools and test messages.
const char* cueKindName(CueKind kind);
