// The mix's last stage: a limiter that looks a millisecond ahead, so its gain has come down
// smoothly before a peak arrives, and that reads peaks between the samples too. A pile of sounds
// beyond the loudest moments of play comes out at the ceiling; everything else passes untouched.
#pragma once

#include "audio/true_peak.h"

constexpr float kLimiterCeiling = 0.861f;  // -1.3 dBFS: a little under -1 dBTP for the smoothing
constexpr int kLookAhead = 48;             // samples the gain has to come down: 1 ms
constexpr int kLimiterDelay = kTruePeakLatency + kLookAhead - 1;  // samples each frame comes late

struct Limiter {
  float recent[2][kTruePeakTaps];    // the newest frames, oldest first
  float delayed[2][kLookAhead - 1];  // a ring of the frames past the peak reader
  float asked[kLookAhead];           // a ring of the gains the last frames ask for
  float held[kLookAhead];            // a ring of those gains held, then slowly released
  float released;                    // the latest held gain
  int delayAt;                       // the delay ring's oldest frame
  int lookAt;                        // the gain rings' oldest entry
  float gain;                        // the gain applied to the last frame out
};

void resetLimiter(Limiter& limiter);

// Takes a frame in and gives back, in place, the frame of kLimiterDelay frames ago at its gain.
void limitFrame(Limiter& limiter, float& left, float& right);
