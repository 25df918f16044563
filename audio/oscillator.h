// Saw and square waves without aliases: each jump of the naive wave is replaced by a step
// band-limited below 19.5 kHz, spread over the 16 samples either side of it. The wave comes out
// 16 samples (a third of a millisecond) late, so the step's leading half can still be added.
#pragma once

#include <cstdint>

constexpr int kStepSpan = 32;  // samples a band-limited step is spread over

struct Oscillator {
  float phase;                 // of the naive wave, 0..1
  uint32_t sample;             // samples made so far
  float ahead[2 * kStepSpan];  // the wave's coming samples, by sample number modulo the size
};

// The next sample of a saw from -1 to 1 over the phase, falling at its end.
float nextSaw(Oscillator& oscillator, float hz);

// The next sample of a square, 1 for the first half of the phase and -1 for the second.
float nextSquare(Oscillator& oscillator, float hz);
