// Listening by numbers: a sound rendered on its own, and its length, peak and loudness.
#pragma once

#include <vector>

#include "audio/mixer.h"

// A fresh mixer, the cues applied at the first frame, then the given seconds of interleaved
// stereo samples.
std::vector<float> renderCues(const std::vector<Cue>& cues, float seconds);

struct SoundFigures {
  float seconds;  // until the last sample at or above -60 dBFS
  float peak;     // the largest sample magnitude of either channel
  float rms;      // over those seconds, both channels
};
SoundFigures measureSound(const std::vector<float>& stereo);

// The root mean square of both channels over [from, to) seconds.
float loudnessBetween(const std::vector<float>& stereo, float from, float to);
