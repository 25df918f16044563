// The sound worklet's mixer. The page's clock (microseconds) is mapped to the audio frames by the
// least difference seen between the frame next to be mixed as a list arrives and the page's
// clock as the list was taken: the quickest a list has come. A cue stamped t is then due at the
// frame the quickest list taken at t would have found, and mixed as its block's stretch says
// (the block stands for the time just before its first frame): one block (2.7 ms) after that, at
// its own sample, keeping the spacing of the keys; a list that came slower starts its cues at
// the first sample of the next block. The least is kept over the last one to two seconds of
// audio, so the map follows the two clocks' drift.
#include "platform/web/worklet_sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/web/stretch_mix.h"
#include "platform/web/worklet_cues.h"

namespace {

constexpr int64_t kNoOffset = std::numeric_limits<int64_t>::max();
constexpr int64_t kOffsetWindowFrames = kSampleRate;  // one second of audio

StretchMix mix;
double cueList[kWorkletCueListLength];

struct ClockMap {
  int64_t offset = kNoOffset;  // audio frame less the page's clock in frames
  int64_t windowLeast = kNoOffset;
  int64_t lastWindowLeast = kNoOffset;
  int64_t windowEnds = 0;  // the audio frame at which the window moves on
};
ClockMap clockMap;

int64_t pageFrames(double microseconds) {
  return static_cast<int64_t>(microseconds) * kSampleRate / 1000000;
}

void noteArrival(double takenAt, int64_t nextFrame) {
  if (nextFrame >= clockMap.windowEnds) {
    clockMap.lastWindowLeast = clockMap.windowLeast;
    clockMap.windowLeast = kNoOffset;
    clockMap.windowEnds = nextFrame + kOffsetWindowFrames;
  }
  clockMap.windowLeast = std::min(clockMap.windowLeast, nextFrame - pageFrames(takenAt));
  clockMap.offset = std::min(clockMap.windowLeast, clockMap.lastWindowLeast);
}

// The page's clock and the audio frames start near zero and reach this in no less than 116
// days; anything else is no list of the page's. So bounded, no sum or product of them
// overflows.
constexpr double kLatestTime = 1e13;

bool isTime(double value) {
  return std::isfinite(value) && value >= 0 && value < kLatestTime;
}

// A canvas x or an amount, held where a float keeps it.
float toFloat(double value) {
  return static_cast<float>(std::clamp(value, -1e6, 1e6));
}

}  // namespace

extern "C" {

double* qorWorkletCueList() {
  return cueList;
}

int qorWorkletCueListLength() {
  return kWorkletCueListLength;
}

void qorWorkletTakeCues(double nextFrame) {
  const double count = cueList[0];
  if (!(count >= 0 && count <= kWorkletCueMost) || !isTime(cueList[1]) || !isTime(nextFrame)) {
    return;
  }
  noteArrival(cueList[1], static_cast<int64_t>(nextFrame));
  for (int i = 0; i < static_cast<int>(count); ++i) {
    const double* fields = cueList + 2 + kWorkletCueFields * i;
    const double kind = fields[0];
    if (!(kind >= 0 && kind < kCueKindCount) || !std::isfinite(fields[1]) ||
        !std::isfinite(fields[2]) || !isTime(fields[3])) {
      continue;
    }
    const Cue cue = {static_cast<CueKind>(static_cast<int>(kind)), toFloat(fields[1]),
                     toFloat(fields[2])};
    const int64_t due = pageFrames(fields[3]) + clockMap.offset;
    addStampedCue(mix, cue, static_cast<uint64_t>(std::max<int64_t>(due, 0)));
  }
}

const float* qorWorkletMix(int frames, double firstFrame) {
  const uint64_t now = isTime(firstFrame) ? static_cast<uint64_t>(firstFrame) : 0;
  return mixStretch(mix, frames, now, kSampleRate);
}

void qorWorkletReset() {
  resetStretchMix(mix);
  clockMap = ClockMap{};
}
}
