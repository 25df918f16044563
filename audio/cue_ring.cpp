// The single-writer, single-reader ring. The counters only grow and wrap; their difference is
// the number of cues waiting. Release on the writer's count publishes the slot it guards.
#include "audio/cue_ring.h"

bool pushCue(CueRing& ring, const StampedCue& cue) {
  const uint32_t written = ring.written.load(std::memory_order_relaxed);
  if (written - ring.read.load(std::memory_order_acquire) >= kCueRingSize) return false;
  ring.slots[written % kCueRingSize] = cue;
  ring.written.store(written + 1, std::memory_order_release);
  return true;
}

bool popCue(CueRing& ring, StampedCue& cue) {
  const uint32_t read = ring.read.load(std::memory_order_relaxed);
  if (read == ring.written.load(std::memory_order_acquire)) return false;
  cue = ring.slots[read % kCueRingSize];
  ring.read.store(read + 1, std::memory_order_release);
  return true;
}
