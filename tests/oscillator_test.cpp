// The game's saw and square carry no aliases to speak of, at any pitch the sounds use, and keep
// the level and pitch of the naive waves they replace.
#include "audio/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/spectrum.h"
#include "audio/synth.h"

namespace {

constexpr int kLength = 1 << 16;

template <typename Next>
std::vector<float> toneOf(Next next, float hz) {
  static Oscillator oscillator;
  oscillator = Oscillator{};
  std::vector<float> mono(kLength);
  for (float& sample : mono) sample = next(oscillator, hz);
  return mono;
}

// A naive square, as the measure's own check: it must find the aliases that are there.
std::vector<float> naiveSquare(float hz) {
  std::vector<float> mono(kLength);
  float phase = 0;
  for (float& sample : mono) {
    sample = phase < 0.5f ? 1.0f : -1.0f;
    phase = advancePhase(phase, hz);
  }
  return mono;
}

// What the wave's RMS should be with every harmonic below 19.5 kHz and none above: a square's
// odd harmonics carry 8/(π²n²) of the power each, a saw's every harmonic 2/(π²n²).
double bandLimitedRms(bool square, float hz) {
  double power = 0;
  for (int n = 1; n * hz < 19500; ++n) {
    if (square && n % 2 == 0) continue;
    power += (square ? 8 : 2) / (9.8696044 * n * n);
  }
  return std::sqrt(power);
}

double rms(const std::vector<float>& mono) {
  double sum = 0;
  for (float sample : mono) sum += sample * sample;
  return std::sqrt(sum / static_cast<double>(mono.size()));
}

TEST(Oscillator, TheNaiveSquareIsFullOfAliasesAsTheMeasureSees) {
  EXPECT_GT(aliasedEnergyDecibels(naiveSquare(2300), 2300), -20);
}

TEST(Oscillator, SquareAndSawHaveAliasedEnergyBelowMinus45Decibels) {
  const struct {
    const char* wave;
    float (*next)(Oscillator&, float);
    float hz;
  } cases[] = {
      {"square", nextSquare, 2300}, {"square", nextSquare, 700}, {"square", nextSquare, 6000},
      {"saw", nextSaw, 2300},       {"saw", nextSaw, 260},       {"saw", nextSaw, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.wave) + " " + std::to_string(c.hz));
    const std::vector<float> tone = toneOf(c.next, c.hz);
    EXPECT_LT(aliasedEnergyDecibels(tone, c.hz), -45);
    EXPECT_NEAR(rms(tone), bandLimitedRms(c.next == nextSquare, c.hz), 0.03);
  }
}

// A sweep moves the pitch every sample; the jumps still land between the right samples.
TEST(Oscillator, ASweptSawKeepsItsPitch) {
  Oscillator oscillator{};
  int rises = 0;
  float previous = 0;
  for (int i = 0; i < kSampleRate; ++i) {
    const float hz = 100 + 100 * static_cast<float>(i) / kSampleRate;  // 150 Hz on average
    const float sample = nextSaw(oscillator, hz);
    if (previous < -0.5f && sample >= -0.5f) ++rises;
    previous = sample;
  }
  EXPECT_NEAR(rises, 150, 1);
}

}  // namespace
