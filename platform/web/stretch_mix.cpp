// The mix in planar stretches, as the browser's audio takes its samples.
#include "platform/web/stretch_mix.h"

#include <algorithm>

void resetStretchMix(StretchMix& mix) {
  resetMixer(mix.mixer);
  // Equal counts leave the ring with nothing to read.
  mix.cues.written = 0;
  mix.cues.read = 0;
}

void addStampedCue(StretchMix& mix, const Cue& cue, uint64_t at) {
  const StampedCue stamped = {cue, at};
  // Each failed push frees one place by applying the oldest cue at once, its stamp unused, then
  // tries again.
  StampedCue oldest;
  while (!pushCue(mix.cues, stamped) && popCue(mix.cues, oldest)) applyCue(mix.mixer, oldest.cue);
}

const float* mixStretch(StretchMix& mix, int frames, uint64_t now, uint64_t ticksPerSecond) {
  frames = std::clamp(frames, 0, kStretchMostFrames);
  mixBuffer(mix.mixer, mix.cues, mix.interleaved, frames, now, ticksPerSecond);
  for (int i = 0; i < frames; ++i) {
    mix.planar[i] = mix.interleaved[2 * i];
    // The right half starts at frames, not at kStretchMostFrames: for 3 frames, left fills 0 to 2,
    // right 3 to 5.
    mix.planar[frames + i] = mix.interleaved[2 * i + 1];
  }
  return mix.planar;
}
