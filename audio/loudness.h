// Loudness as a listener hears it (ITU-R BS.1770: K-weighting, 400 ms blocks, gating) and the
// true peak, over interleaved stereo at the mixer's rate.
#pragma once

#include <vector>

struct LoudnessFigures {
  double integrated;    // LUFS over the whole, gated; -70 or below for silence
  double momentaryMax;  // LUFS of the loudest 400 ms, read every 10 ms
  double truePeak;      // dBTP: the largest magnitude between samples, 4× oversampled
};

LoudnessFigures measureLoudness(const std::vector<float>& stereo);

// The true peak alone, in dBTP.
double truePeakDecibels(const std::vector<float>& stereo);
