// The page's sound: cues stamped as they are handed over, the mix out in stretches.
#include "platform/web/page_sound.h"

#include <algorithm>

#include "app/sound.h"
#include "audio/buffer_mix.h"

namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1000000;

Mixer mixer;
CueRing ring;  // one thread writes and reads it here: it only keeps the cues in order
PageSoundClock soundClock = nullptr;
float interleaved[2 * kPageSoundMostFrames];
float planar[2 * kPageSoundMostFrames];

// Cues wait, stamped, for the next stretch. While the page asks for none (before the first key
// press, or while the browser holds the sound) the oldest go straight into the mixer: a cue that
// old would start at a stretch's first sample all the same.
void stampCues(const Cue* cues, int count) {
  const uint64_t now = soundClock();
  for (int i = 0; i < count; ++i) {
    const StampedCue stamped = {cues[i], now};
    StampedCue oldest;
    while (!pushCue(ring, stamped) && popCue(ring, oldest)) applyCue(mixer, oldest.cue);
  }
}

}  // namespace

void startPageSound(PageSoundClock stampClock) {
  soundClock = stampClock;
  resetMixer(mixer);
  ring.written = 0;
  ring.read = 0;
  setCueSink(stampCues);
}

const float* mixPageSound(int frames) {
  frames = std::clamp(frames, 0, kPageSoundMostFrames);
  mixBuffer(mixer, ring, interleaved, frames, soundClock(), kMicrosecondsPerSecond);
  for (int i = 0; i < frames; ++i) {
    planar[i] = interleaved[2 * i];
    planar[frames + i] = interleaved[2 * i + 1];
  }
  return planar;
}
