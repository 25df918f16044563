// The peak between the samples: the signal as a converter rebuilds it can swing past its
// largest sample. Read at four points per sample through a windowed-sinc interpolator.
#pragma once

constexpr int kTruePeakTaps = 16;                    // samples each point between them is read from
constexpr int kTruePeakLatency = kTruePeakTaps / 2;  // samples after a point its value is known

// The largest magnitude of the signal between samples[7] and samples[8] (both included, and
// the three points between them), given samples[0..15] around them.
float truePeakAround(const float* samples);
