// The meters the mix is judged by: BS.1770 loudness and gating, the true peak between samples,
// and the share of energy small speakers can play, each read off signals whose answer is known.
#include "audio/loudness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/spectrum.h"
#include "audio/synth.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Both channels alike: a sine of the given peak in dBFS, phase in radians.
std::vector<float> sine(double hz, double decibels, double seconds, double phase = 0) {
  const double amplitude = std::pow(10.0, decibels / 20);
  std::vector<float> stereo(2 * static_cast<size_t>(seconds * kSampleRate));
  for (size_t i = 0; i < stereo.size() / 2; ++i) {
    const double value =
        amplitude * std::sin(2 * kPi * hz * static_cast<double>(i) / kSampleRate + phase);
    stereo[2 * i] = stereo[2 * i + 1] = static_cast<float>(value);
  }
  return stereo;
}

std::vector<float> joined(std::vector<float> first, const std::vector<float>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// At 1 kHz the K-weighting is flat: a stereo sine reads its peak in dBFS, and one of 0 dBFS in a
// single channel -3.01 LUFS.
TEST(Loudness, ASineReadsItsLevelAndTheGatesLeaveOutQuietAndSilentParts) {
  const struct {
    const char* signal;
    std::vector<float> stereo;
    double integrated, momentaryMax;
  } cases[] = {
      {"-20 dBFS, 1 kHz", sine(997, -20, 5), -20, -20},
      {"-20 dBFS then silence", joined(sine(997, -20, 5), sine(997, -200, 5)), -20, -20},
      {"-20 then -40 dBFS: the second under the relative gate",
       joined(sine(997, -20, 5), sine(997, -40, 5)), -20, -20},
      {"-20 then -26 dBFS: both within the gates", joined(sine(997, -20, 5), sine(997, -26, 5)),
       -22.0, -20},
      // Shorter than a block: counted as one block padded with silence.
      {"a 100 ms burst", sine(997, -20, 0.1), -26, -26},
      {"silence", sine(997, -200, 2), -200, -200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    const LoudnessFigures figures = measureLoudness(c.stereo);
    if (c.integrated < -100) {
      EXPECT_LT(figures.integrated, -70);
    } else {
      EXPECT_NEAR(figures.integrated, c.integrated, 0.2);  // blocks straddling a change
    }
    if (c.momentaryMax < -100) {
      EXPECT_LT(figures.momentaryMax, -70);
    } else {
      EXPECT_NEAR(figures.momentaryMax, c.momentaryMax, 0.1);
    }
  }
}

TEST(Loudness, TheKWeightingTakesOffTheLowsAndLiftsTheHighs) {
  EXPECT_LT(measureLoudness(sine(30, -20, 3)).integrated, -25);
  const double highs = measureLoudness(sine(8000, -20, 3)).integrated;
  EXPECT_GT(highs, -17);  // lifted by 3 to 4 dB
  EXPECT_LT(highs, -16);
}

// A quarter of the sample rate at 45°: every sample is at ±0.707, the wave itself reaches 1.
TEST(Loudness, TheTruePeakFindsThePeakBetweenTheSamples) {
  const std::vector<float> stereo = sine(kSampleRate / 4.0, 0, 1, kPi / 4);
  float samplePeak = 0;
  for (float sample : stereo) samplePeak = std::max(samplePeak, std::fabs(sample));
  EXPECT_NEAR(20 * std::log10(samplePeak), -3.01, 0.01);
  EXPECT_NEAR(truePeakDecibels(stereo), 0, 0.2);
  EXPECT_NEAR(truePeakDecibels(sine(1000, -6, 1)), -6, 0.05);
}

TEST(Spectrum, TheShareAboveACutoffCountsEachSideOfIt) {
  const std::vector<float> low = sine(100, -6, 1);
  const std::vector<float> high = sine(1000, -6, 1);
  std::vector<float> both(low.size());
  for (size_t i = 0; i < both.size(); ++i) both[i] = low[i] + high[i];
  EXPECT_LT(energyShareAbove(low, 200), 0.01);
  EXPECT_GT(energyShareAbove(high, 200), 0.99);
  EXPECT_NEAR(energyShareAbove(both, 200), 0.5, 0.01);
}

}  // namespace
