// The page's sound: the frame's cues into the mixer, the mix out in chunks.
#include "platform/web/page_sound.h"

#include "app/sound.h"
#include "audio/mixer.h"

namespace {

Mixer mixer;
float interleaved[2 * kPageSoundChunk];
PageSoundChunk chunk;

// The page runs the frame and the mix on one thread, so no ring stands between them.
void applyFrameCues(const Cue* cues, int count) {
  for (int i = 0; i < count; ++i) applyCue(mixer, cues[i]);
}

}  // namespace

void startPageSound() {
  resetMixer(mixer);
  setCueSink(applyFrameCues);
}

const PageSoundChunk& mixPageSoundChunk() {
  mixSamples(mixer, interleaved, kPageSoundChunk);
  for (int i = 0; i < kPageSoundChunk; ++i) {
    chunk.left[i] = interleaved[2 * i];
    chunk.right[i] = interleaved[2 * i + 1];
  }
  return chunk;
}
