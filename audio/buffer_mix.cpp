// The cues are popped in order; the mix runs up to each one's sample, the cue is applied, and the
// mix runs on. Every cue is thus heard one buffer's length after it was stamped, never sooner and
// never later, instead of anywhere from none to two buffers' lengths.
#include "audio/buffer_mix.h"

#include <algorithm>

namespace {

// The sample of the buffer at which a cue stamped `at` begins.
int sampleFor(uint64_t at, int frames, uint64_t now, uint64_t ticksPerSecond) {
  const uint64_t age = now > at ? now - at : 0;
  if (age >= ticksPerSecond) return 0;
  const uint64_t samplesAgo = age * kSampleRate / ticksPerSecond;
  return samplesAgo >= static_cast<uint64_t>(frames) ? 0 : frames - static_cast<int>(samplesAgo);
}

}  // namespace

void mixBuffer(Mixer& mixer, CueRing& ring, float* stereo, int frames, uint64_t now,
               uint64_t ticksPerSecond) {
  int done = 0;
  StampedCue stamped;
  while (popCue(ring, stamped)) {
    const int start = std::max(sampleFor(stamped.at, frames, now, ticksPerSecond), done);
    mixSamples(mixer, stereo + 2 * done, start - done);
    done = start;
    applyCue(mixer, stamped.cue);
  }
  mixSamples(mixer, stereo + 2 * done, frames - done);
}
