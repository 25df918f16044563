// Cues on their way from the game's thread to the audio thread: a ring of plain records with
// one writer and one reader, so neither side ever waits, locks or allocates.
#pragma once

#include <atomic>
#include <cstdint>

#include "game/cues.h"

constexpr uint32_t kCueRingSize = 512;  // a power of two: about 30 frames' worth of cues

// A cue and the moment it was handed over, on the clock of whoever hands it over.
struct StampedCue {
  Cue cue;
  uint64_t at;
};

struct CueRing {
  StampedCue slots[kCueRingSize];
  std::atomic<uint32_t> written{0};  // cues ever pushed; only the game's thread writes it
  std::atomic<uint32_t> read{0};     // cues ever popped; only the audio thread writes it
};
static_assert(std::atomic<uint32_t>::is_always_lock_free);

// The writer's side: false (and the cue dropped) when the reader has fallen a whole ring behind.
bool pushCue(CueRing& ring, const StampedCue& cue);

// The reader's side: false when no cue is waiting.
bool popCue(CueRing& ring, StampedCue& cue);
