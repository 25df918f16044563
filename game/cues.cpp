// The list of cues noted by the rules and the key table between two frames.
#include "game/cues.h"

// Keeps the shared list that emitCue appends to in call order, and turns cue kinds into names. The
// list has static storage, so it starts with a count of 0.
CueList pendingCues;

void emitCue(CueKind kind, double x, double amount) {
  // A full list keeps its earlier cues and drops the new one, so the write below stays inside the
  // array.
  if (pendingCues.count >= kCueCapacity) return;
  pendingCues.cues[pendingCues.count++] = {kind, static_cast<float>(x), static_cast<float>(amount)};
}

const char* cueKindName(CueKind kind) {
  static constexpr const char* kNames[] = {
      "ShotHip",         "ShotRaised",      "DryClick",    "ShellIn",       "Pump",
      "FlashlightClick", "DodgeStep",       "StrikeHit",   "StrikeMissed",  "StalkerHit",
      "StalkerDown",     "CoverShot",       "CoverBreaks", "GunmanShotHit", "GunmanShotDodged",
      "GunmanHit",       "GunmanDefeated",  "ScareFace",   "DeathSting",    "ClearedSting",
      "EndingSting",     "SensitivityTick", "ShotRefused", "Chainsaw",      "ChainsawLight",
      "ChainsawWindup",  "GunmanAim",       "Heartbeat",   "RoomTone",      "Blackout",
      "SoundSwitch",
  };
  // The names must follow CueKind's order; this catches a wrong count but not two swapped names.
  static_assert(sizeof kNames / sizeof kNames[0] == kCueKindCount);
  const int index = static_cast<int>(kind);
  return index >= 0 && index < kCueKindCount ? kNames[index] : "?";
}
