// A radix-2 Fourier transform over the samples, with a Blackman-Harris window for the tone's
// spectrum so that each harmonic's leakage stays within a few bins, 92 dB down beyond.
#include "audio/spectrum.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "audio/synth.h"

namespace {

using Spectrum = std::vector<std::complex<double>>;

// Doubles up from 1, so 5 gives 8, 8 stays 8, and 0 or 1 gives 1.
size_t powerOfTwoAtLeast(size_t n) {
  size_t size = 1;
  while (size < n) size *= 2;
  return size;
}

// In place, the length a power of two.
void transform(Spectrum& values) {
  const size_t n = values.size();
  // Puts the values in bit-reversed order, which lets the butterflies below work in place. j
  // counts in step with i but carries from the top bit down: for n = 8 it runs 4, 2, 6, 1, 5, 3,
  // 7. Swapping only when i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(values[i], values[j]);
  }
  // Each pass joins neighbouring transforms of length / 2 into one of length, so the shorter ones
  // must be finished first.
  for (size_t length = 2; length <= n; length *= 2) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(length);
    const std::complex<double> turn(std::cos(angle), std::sin(angle));
    for (size_t start = 0; start < n; start += length) {
      std::complex<double> w(1, 0);
      for (size_t k = 0; k < length / 2; ++k) {
        const std::complex<double> even = values[start + k];
        const std::complex<double> odd = values[start + k + length / 2] * w;
        values[start + k] = even + odd;
        values[start + k + length / 2] = even - odd;
        w *= turn;
      }
    }
  }
}

// Energy per bin from 0 to half the sample rate.
std::vector<double> powerOf(Spectrum values) {
  transform(values);
  // The input is real, so the upper half of the spectrum mirrors the lower and is left out.
  std::vector<double> power(values.size() / 2 + 1);
  for (size_t i = 0; i < power.size(); ++i) power[i] = std::norm(values[i]);
  return power;
}

double blackmanHarris(size_t i, size_t n) {
  const double x = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
  return 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
}

}  // namespace

// Transforms each channel on its own and adds the energies, so channels in opposite phase don't
// cancel. Silent or empty input gives 0.
double energyShareAbove(const std::vector<float>& stereo, double hz) {
  const size_t frames = stereo.size() / 2;
  double above = 0;
  double total = 0;
  for (int channel = 0; channel < 2; ++channel) {
    // Starts as zeros, so the frames are padded up to the power of two.
    Spectrum values(powerOfTwoAtLeast(frames));
    for (size_t i = 0; i < frames; ++i) values[i] = stereo[2 * i + channel];
    const std::vector<double> power = powerOf(values);
    const double binHz = static_cast<double>(kSampleRate) / static_cast<double>(values.size());
    for (size_t bin = 0; bin < power.size(); ++bin) {
      total += power[bin];
      if (static_cast<double>(bin) * binHz > hz) above += power[bin];
    }
  }
  return total > 0 ? above / total : 0;
}

double aliasedEnergyDecibels(const std::vector<float>& mono, double fundamentalHz) {
  constexpr int kLeakageBins = 6;  // the window's main lobe is 4 bins wide either side
  if (mono.size() < 2) return -200;
  size_t n = powerOfTwoAtLeast(mono.size());
  // Cuts the tone rather than padding it, so the window spans real samples throughout: 48000
  // samples use the first 32768.
  if (n > mono.size()) n /= 2;
  Spectrum values(n);
  for (size_t i = 0; i < n; ++i) values[i] = mono[i] * blackmanHarris(i, n);
  const std::vector<double> power = powerOf(values);
  const double binHz = static_cast<double>(kSampleRate) / static_cast<double>(n);
  std::vector<bool> harmonic(power.size(), false);
  // Starting at 0 counts a constant offset as harmonic, not aliased. fundamentalHz must be
  // positive for the loop to advance.
  for (double hz = 0; hz < kSampleRate / 2.0; hz += fundamentalHz) {
    const long centre = std::lround(hz / binHz);
    // With n = 32768, 2300 Hz falls on bin 1570 and marks 1564 to 1576.
    for (long bin = centre - kLeakageBins; bin <= centre + kLeakageBins; ++bin) {
      if (bin >= 0 && bin < static_cast<long>(power.size())) harmonic[bin] = true;
    }
  }
  double aliased = 0;
  double total = 0;
  for (size_t bin = 0; bin < power.size(); ++bin) {
    total += power[bin];
    if (!harmonic[bin]) aliased += power[bin];
  }
  if (total <= 0) return -200;
  // The floor of 1e-20 keeps the logarithm finite and equals the -200 dB returned for silence.
  return 10 * std::log10(std::max(aliased / total, 1e-20));
}
