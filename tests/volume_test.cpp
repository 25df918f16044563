// The player's volume: an amplitude gain in the mixer before its limiter, carried by the sound
// switch's cue, so 50 % is -6.02 dB and M still silences at once.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/options.h"
#include "app/sound.h"
#include "audio/mixer.h"
#include "game/game.h"

namespace {

Cue cue(CueKind kind, float amount = 1) {
  return {kind, kCanvasCentreX, amount};
}

double rmsOf(const std::vector<float>& samples) {
  double sum = 0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// A shot over the room tone at the given switch cue, after the master gain has settled.
std::vector<float> shotAt(float level) {
  static Mixer mixer;
  resetMixer(mixer);
  applyCue(mixer, cue(CueKind::SoundSwitch, level));
  applyCue(mixer, cue(CueKind::RoomTone));
  std::vector<float> settle(2 * 4800);
  mixSamples(mixer, settle.data(), 4800);  // 0.1 s: the fade to the new level is long done
  applyCue(mixer, cue(CueKind::ShotRaised));
  std::vector<float> stereo(2 * 24000);
  mixSamples(mixer, stereo.data(), 24000);
  return stereo;
}

TEST(Volume, EachStepScalesTheMixByItsAmplitude) {
  const std::vector<float> full = shotAt(1);
  ASSERT_GT(rmsOf(full), 0.01);
  const struct {
    float level;
    double decibels;  // 20 log10 of the amplitude
  } cases[] = {{0.5f, -6.0206}, {0.1f, -20.0}, {0.9f, -0.9151}, {1.0f, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    const std::vector<float> quieter = shotAt(c.level);
    EXPECT_NEAR(20 * std::log10(rmsOf(quieter) / rmsOf(full)), c.decibels, 0.01);
    // Sample by sample the same sound, scaled: the gain comes before the limiter, which this
    // mix never wakes.
    for (std::size_t i = 0; i < full.size(); i += 997) {
      EXPECT_NEAR(quieter[i], c.level * full[i], 1e-6) << i;
    }
  }
}

// The mixer hears the volume through the switch's cue: 0 while sound is off, whatever the
// volume; the volume as a gain while it is on.
TEST(Volume, TheSwitchCueCarriesTheVolumeWhileSoundIsOn) {
  static std::vector<Cue> heard;
  setCueSink([](const Cue* cues, int count) { heard.assign(cues, cues + count); });
  const struct {
    bool on;
    int32_t volume;
    float amount;
  } cases[] = {
      {true, 100, 1.0f}, {true, 50, 0.5f}, {true, 0, 0.0f}, {false, 100, 0.0f}, {false, 50, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on << " " << c.volume);
    initGameState();
    soundOn = c.on;
    playOptions.volume = c.volume;
    passFrameCues();
    const Cue* found = nullptr;
    for (const Cue& each : heard) {
      if (each.kind == CueKind::SoundSwitch) found = &each;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_FLOAT_EQ(found->amount, c.amount);
  }
  setCueSink(nullptr);
  soundOn = true;
  resetOptions();
}

// M at any volume: silent within the switch's 10 ms fade, and back at the same volume.
TEST(Volume, TheSwitchSilencesAtOnceAndComesBackAtTheVolume) {
  static Mixer mixer;
  resetMixer(mixer);
  applyCue(mixer, cue(CueKind::SoundSwitch, 0.3f));
  applyCue(mixer, cue(CueKind::RoomTone));
  std::vector<float> stereo(2 * 4800);
  mixSamples(mixer, stereo.data(), 4800);
  EXPECT_FLOAT_EQ(mixer.master, 0.3f);
  applyCue(mixer, cue(CueKind::SoundSwitch, 0));
  mixSamples(mixer, stereo.data(), 480);  // 10 ms
  EXPECT_EQ(mixer.master, 0.0f);
  applyCue(mixer, cue(CueKind::SoundSwitch, 0.3f));
  mixSamples(mixer, stereo.data(), 4800);
  EXPECT_FLOAT_EQ(mixer.master, 0.3f);
}

}  // namespace
