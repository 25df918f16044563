// K-weighting is a high shelf (+4 dB above about 1.5 kHz, the head's effect) and a high-pass
// below about 100 Hz, both biquads at 48 kHz. Integrated loudness gates out the blocks below
// -70 LUFS, then those more than 10 LU under the mean of the rest.
#include "audio/loudness.h"

#include <algorithm>
#include <cmath>

#include "audio/synth.h"
#include "audio/true_peak.h"

namespace {

static_assert(kSampleRate == 48000, "the K-weighting coefficients are those for 48 kHz");

constexpr size_t kBlock = kSampleRate * 4 / 10;  // 400 ms
constexpr size_t kHop = kSampleRate / 100;       // momentary loudness read every 10 ms
constexpr size_t kGatingHop = kBlock / 4;        // integrated blocks overlap by 75 %
constexpr double kSilence = -120;

struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double run(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// Running sums of the K-weighted energy of both channels: energy[i] is that of frames [0, i).
std::vector<double> weightedEnergySums(const std::vector<float>& stereo) {
  const size_t frames = stereo.size() / 2;
  std::vector<double> sums(frames + 1, 0.0);
  Biquad shelf[2], highPass[2];
  for (int c = 0; c < 2; ++c) {
    shelf[c] = {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241,
                0.73248077421585};
    highPass[c] = {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621};
  }
  for (size_t i = 0; i < frames; ++i) {
    double energy = 0;
    for (int c = 0; c < 2; ++c) {
      const double y = highPass[c].run(shelf[c].run(stereo[2 * i + c]));
      energy += y * y;
    }
    sums[i + 1] = sums[i] + energy;
  }
  return sums;
}

// The mean energy of the block starting at frame `first`; beyond the end counts as silence.
double blockEnergy(const std::vector<double>& sums, size_t first) {
  const size_t frames = sums.size() - 1;
  const size_t last = std::min(first + kBlock, frames);
  return (sums[last] - sums[first]) / static_cast<double>(kBlock);
}

double lufsOf(double energy) {
  return energy > 0 ? -0.691 + 10 * std::log10(energy) : kSilence;
}

double gatedLoudness(const std::vector<double>& blocks) {
  double sum = 0;
  int count = 0;
  for (double energy : blocks) {
    if (lufsOf(energy) > -70) {
      sum += energy;
      ++count;
    }
  }
  if (count == 0) return kSilence;
  const double relativeGate = lufsOf(sum / count) - 10;
  sum = 0;
  count = 0;
  for (double energy : blocks) {
    if (lufsOf(energy) > -70 && lufsOf(energy) > relativeGate) {
      sum += energy;
      ++count;
    }
  }
  return count > 0 ? lufsOf(sum / count) : kSilence;
}

}  // namespace

LoudnessFigures measureLoudness(const std::vector<float>& stereo) {
  const std::vector<double> sums = weightedEnergySums(stereo);
  const size_t frames = sums.size() - 1;
  std::vector<double> blocks;
  for (size_t first = 0; first == 0 || first + kBlock <= frames; first += kGatingHop) {
    blocks.push_back(blockEnergy(sums, first));
  }
  double loudest = 0;
  for (size_t first = 0; first == 0 || first < frames; first += kHop) {
    loudest = std::max(loudest, blockEnergy(sums, first));
  }
  return {gatedLoudness(blocks), lufsOf(loudest), truePeakDecibels(stereo)};
}

double truePeakDecibels(const std::vector<float>& stereo) {
  const size_t frames = stereo.size() / 2;
  float peak = 0;
  float window[kTruePeakTaps];
  for (int c = 0; c < 2; ++c) {
    // Each frame and the points after it, read from the 16 frames around, silence beyond.
    for (size_t i = 0; i < frames; ++i) {
      for (int k = 0; k < kTruePeakTaps; ++k) {
        const long at = static_cast<long>(i) + k - (kTruePeakLatency - 1);
        window[k] = at >= 0 && at < static_cast<long>(frames) ? stereo[2 * at + c] : 0.0f;
      }
      peak = std::max(peak, truePeakAround(window));
    }
  }
  return peak > 0 ? 20 * std::log10(static_cast<double>(peak)) : kSilence;
}
