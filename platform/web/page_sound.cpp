// The page's sound: cues stamped as they are handed over, then mixed here or sent to the worklet.
#include "platform/web/page_sound.h"

#include <algorithm>

#include "app/sound.h"
#include "platform/web/stretch_mix.h"
#include "platform/web/worklet_cues.h"

namespace {

constexpr uint64_t kMicrosecondsPerSecond = 1000000;

StretchMix mix;
PageSoundClock soundClock = nullptr;
bool inWorklet = false;
double workletCues[kWorkletCueListLength];  // filled as workletCues' layout says
int workletCueCount = 0;
double takenCues[kWorkletCueListLength];

// While the page asks for no sound of its own (before the first key press, or while the browser
// holds the sound) the cues keep the mixer's latest states (addStampedCue).
void stampCues(const Cue* cues, int count) {
  const uint64_t now = soundClock();
  for (int i = 0; i < count; ++i) {
    if (!inWorklet) {
      addStampedCue(mix, cues[i], now);
    } else if (workletCueCount < kWorkletCueMost) {
      double* fields = workletCues + 2 + kWorkletCueFields * workletCueCount++;
      fields[0] = static_cast<double>(cues[i].kind);
      fields[1] = cues[i].x;
      fields[2] = cues[i].amount;
      fields[3] = static_cast<double>(now);
    }
  }
}

}  // namespace

void startPageSound(PageSoundClock stampClock) {
  soundClock = stampClock;
  resetStretchMix(mix);
  inWorklet = false;
  workletCueCount = 0;
  setCueSink(stampCues);
}

void mixPageSoundInWorklet(bool worklet) {
  inWorklet = worklet;
  workletCueCount = 0;
}

const double* takeWorkletCues() {
  workletCues[0] = workletCueCount;
  workletCues[1] = static_cast<double>(soundClock());
  std::copy(workletCues, workletCues + 2 + kWorkletCueFields * workletCueCount, takenCues);
  workletCueCount = 0;
  return takenCues;
}

const float* mixPageSound(int frames) {
  return mixStretch(mix, frames, soundClock(), kMicrosecondsPerSecond);
}
