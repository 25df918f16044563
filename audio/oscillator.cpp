// The step's shape: the integral of a sinc low-pass at 19.5 kHz under a Blackman window 32
// samples wide (58 dB down from 24 kHz, where the folding begins). Tabulated at compile time at
// 64 points per sample and read by linear interpolation; the naive jump it replaces is taken off.
#include "audio/oscillator.h"

#include <array>

#include "audio/synth.h"
#include "audio/windowed_sinc.h"

namespace {

constexpr int kResolution = 64;  // table points per sample
constexpr int kHalfSpan = kStepSpan / 2;
constexpr int kAheadSize = 2 * kStepSpan;
constexpr double kCutoff = 19500.0 / kSampleRate;  // cycles per sample

// The windowed low-pass kernel at t samples from its centre.
constexpr double lowPass(double t) {
  const double x = t / kHalfSpan;
  const double window = blackmanWindow(x);
  if (t == 0) return 2 * kCutoff * window;
  return sinOfPiTimes(2 * kCutoff * t) / (kPi * t) * window;
}

constexpr int kPoints = kStepSpan * kResolution + 1;
using Step = std::array<float, kPoints>;

// Entry i: the band-limited step at t = i / kResolution - kHalfSpan, rising from 0 to 1.
constexpr Step makeStep() {
  std::array<double, kPoints> rise{};
  double sum = 0;
  double previous = lowPass(-kHalfSpan);
  for (int i = 1; i < kPoints; ++i) {
    const double value = lowPass(static_cast<double>(i) / kResolution - kHalfSpan);
    sum += (previous + value) / 2;
    previous = value;
    rise[i] = sum;
  }
  Step step{};
  for (int i = 0; i < kPoints; ++i) step[i] = static_cast<float>(rise[i] / sum);
  return step;
}

constexpr Step kStep = makeStep();

// The band-limited step less the naive one, t samples after the jump, |t| < kHalfSpan. The
// smooth step is interpolated and the naive jump taken off after, so no entry straddles it.
float residualAt(float t) {
  const float at = (t + kHalfSpan) * kResolution;
  const int index = static_cast<int>(at);
  const float share = at - static_cast<float>(index);
  const float smooth = kStep[index] + share * (kStep[index + 1] - kStep[index]);
  return smooth - (t >= 0 ? 1.0f : 0.0f);
}

// A jump of `height` `after` samples (0..1) past the current sample: every sample within the
// span either side is corrected.
void addStep(Oscillator& oscillator, float height, float after) {
  const uint32_t current = oscillator.sample;
  for (int k = 1 - kHalfSpan; k <= kHalfSpan; ++k) {
    const float t = static_cast<float>(k) - after;
    if (t <= -kHalfSpan || t >= kHalfSpan) continue;
    oscillator.ahead[(current + static_cast<uint32_t>(k)) % kAheadSize] += height * residualAt(t);
  }
}

// Writes the naive sample, moves the phase on (with `jumps` placing the jumps it passes), and
// hands back the finished sample of kHalfSpan samples ago.
template <typename Jumps>
float advance(Oscillator& oscillator, float naive, float hz, Jumps jumps) {
  const uint32_t current = oscillator.sample;
  oscillator.ahead[current % kAheadSize] += naive;
  const float step = hz * kSampleTime;
  jumps(oscillator.phase, step);
  oscillator.phase = advancePhase(oscillator.phase, hz);
  float& done = oscillator.ahead[(current - kHalfSpan) % kAheadSize];
  const float value = done;
  done = 0;
  ++oscillator.sample;
  return value;
}

}  // namespace

float nextSaw(Oscillator& oscillator, float hz) {
  const float naive = 2 * oscillator.phase - 1;
  return advance(oscillator, naive, hz, [&](float phase, float step) {
    if (phase + step >= 1) addStep(oscillator, -2, (1 - phase) / step);
  });
}

float nextSquare(Oscillator& oscillator, float hz) {
  const float naive = oscillator.phase < 0.5f ? 1.0f : -1.0f;
  return advance(oscillator, naive, hz, [&](float phase, float step) {
    if (phase < 0.5f && phase + step >= 0.5f) addStep(oscillator, -2, (0.5f - phase) / step);
    if (phase + step >= 1) addStep(oscillator, 2, (1 - phase) / step);
  });
}
