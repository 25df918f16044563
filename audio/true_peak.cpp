// The interpolator: sinc under a Blackman window, 16 taps for each of the three points between
// two samples, computed once at compile time.
#include "audio/true_peak.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// sin(πx) by its series after folding x into [-0.5, 0.5]; exact to double precision there.
constexpr double sinOfPiTimes(double x) {
  x -= 2 * static_cast<double>(static_cast<long>(x / 2));  // into (-2, 2)
  if (x > 1) x -= 2;
  if (x < -1) x += 2;
  if (x > 0.5) x = 1 - x;
  if (x < -0.5) x = -1 - x;
  const double a = kPi * x;
  double term = a;
  double sum = a;
  for (int k = 1; k < 12; ++k) {
    term *= -a * a / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

constexpr double cosOfPiTimes(double x) {
  return sinOfPiTimes(x + 0.5);
}

// The interpolating kernel at t samples from the point: sinc(t) times a Blackman window that
// reaches zero at ±8.
constexpr double kernel(double t) {
  if (t == 0) return 1;
  const double x = t / kTruePeakLatency;
  if (x <= -1 || x >= 1) return 0;
  const double window = 0.42 + 0.5 * cosOfPiTimes(x) + 0.08 * cosOfPiTimes(2 * x);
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
