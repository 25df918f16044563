// The interpolator: sinc under a Blackman window, 16 taps for each of the three points between
// two samples, computed once at compile time.
#include "audio/true_peak.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/windowed_sinc.h"

namespace {

// The interpolating kernel at t samples from the point: sinc(t) times a Blackman window that
// reaches zero at ±8.
constexpr double kernel(double t) {
  if (t == 0) return 1;
  const double x = t / kTruePeakLatency;
  if (x <= -1 || x >= 1) return 0;
  const double window = blackmanWindow(x);
  return sinOfPiTimes(t) / (kPi * t) * window;
}

using Taps = std::array<std::array<float, kTruePeakTaps>, 3>;

// Point p (1..3) lies p/4 of a sample after samples[7]; tap k reads samples[k].
constexpr Taps makeTaps() {
  Taps taps{};
  for (int point = 1; point <= 3; ++point) {
    for (int k = 0; k < kTruePeakTaps; ++k) {
      taps[point - 1][k] = static_cast<float>(kernel(point / 4.0 - (k - 7)));
    }
  }
  return taps;
}

constexpr Taps kTaps = makeTaps();

}  // namespace

float truePeakAround(const float* samples) {
  float peak = std::max(std::fabs(samples[7]), std::fabs(samples[8]));
  for (const auto& taps : kTaps) {
    float value = 0;
    for (int k = 0; k < kTruePeakTaps; ++k) value += taps[k] * samples[k];
    peak = std::max(peak, std::fabs(value));
  }
  return peak;
}
