// A mixer with the cues waiting for it, each stamped on its owner's clock, mixed in planar
// stretches (the left samples, then the right) as the browser's audio asks for them: the page's
// own mix where there is no sound worklet, and the sound worklet's.
#pragma once

#include <cstdint>

#include "audio/buffer_mix.h"

// The longest stretch mixed at once: 85 ms at 48 kHz.
constexpr int kStretchMostFrames = 4096;

struct StretchMix {
  Mixer mixer;
  CueRing cues;  // one thread writes and reads it here: it only keeps the cues in order
  float interleaved[2 * kStretchMostFrames];
  float planar[2 * kStretchMostFrames];
};

// Silence, sound on, no cue waiting.
void resetStretchMix(StretchMix& mix);

// The cue waits for the next stretch. When the ring is full the oldest go straight into the
// mixer: a cue that old would start at a stretch's first sample all the same.
void addStampedCue(StretchMix& mix, const Cue& cue, uint64_t at);

// The next `frames` frames (clamped to 0..kStretchMostFrames): that many left samples, then as
// many right ones; overwritten by the next call. Each waiting cue starts at the sample its stamp
// asks for, the stretch standing for the time just before `now` (see mixBuffer).
const float* mixStretch(StretchMix& mix, int frames, uint64_t now, uint64_t ticksPerSecond);
