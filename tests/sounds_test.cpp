// Each sound heard on its own: how long it lasts, how loud it peaks, where its loudness lies;
// and the lasting sounds: how they answer the states they follow.
#include "audio/sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/loudness.h"
#include "audio/measure.h"
#include "audio/spectrum.h"

namespace {

constexpr float kWindow = 0.02f;  // loudness is read over 20 ms windows

Cue cue(CueKind kind, float amount = 1, float x = 480) {
  return {kind, x, amount};
}

// The start of the loudest 20 ms window, in seconds.
float loudestAt(const std::vector<float>& stereo) {
  const float seconds = static_cast<float>(stereo.size() / 2) / kSampleRate;
  float loudest = 0;
  float at = 0;
  for (float t = 0; t + kWindow <= seconds; t += kWindow / 2) {
    const float loudness = loudnessBetween(stereo, t, t + kWindow);
    if (loudness > loudest) {
      loudest = loudness;
      at = t;
    }
  }
  return at;
}

// Zero crossings a second in [from, to): a plain measure of pitch for a tone.
float crossingsPerSecond(const std::vector<float>& stereo, float from, float to) {
  const size_t first = 2 * static_cast<size_t>(from * kSampleRate);
  const size_t last = 2 * static_cast<size_t>(to * kSampleRate);
  int crossings = 0;
  for (size_t i = first + 2; i < last; i += 2) {
    if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
  }
  return crossings / (to - from);
}

TEST(Sounds, EachEventSoundHasItsLengthPeakAndShape) {
  using enum CueKind;
  const struct {
    CueKind kind;
    float shortest, longest;       // seconds until it falls below -60 dBFS
    float softest, loudest;        // peak
    float loudestFrom, loudestBy;  // where its loudest 20 ms begin
  } cases[] = {
      // The player's gun: the shot is the loudest sound of play, its mechanics small.
      {ShotHip, 0.25f, 0.6f, 0.5f, 0.8f, 0, 0.02f},
      {ShotRaised, 0.25f, 0.6f, 0.5f, 0.8f, 0, 0.02f},
      {DryClick, 0.01f, 0.06f, 0.05f, 0.2f, 0, 0.02f},
      {ShellIn, 0.05f, 0.12f, 0.03f, 0.2f, 0, 0.05f},
      {Pump, 0.15f, 0.3f, 0.08f, 0.25f, 0, 0.13f},
      {FlashlightClick, 0.01f, 0.05f, 0.05f, 0.2f, 0, 0.02f},
      {SensitivityTick, 0.02f, 0.06f, 0.03f, 0.12f, 0, 0.02f},
      {ShotRefused, 0.01f, 0.04f, 0.03f, 0.2f, 0, 0.02f},
      // Movements swell before they peak.
      {DodgeStep, 0.25f, 0.45f, 0.08f, 0.25f, 0.08f, 0.25f},
      {StrikeMissed, 0.25f, 0.45f, 0.05f, 0.2f, 0.03f, 0.15f},
      // Blows land at once.
      {StrikeHit, 0.4f, 0.7f, 0.3f, 0.5f, 0, 0.02f},
      {StalkerHit, 0.1f, 0.3f, 0.15f, 0.35f, 0, 0.03f},
      {GunmanHit, 0.1f, 0.3f, 0.15f, 0.35f, 0, 0.03f},
      {CoverShot, 0.3f, 0.5f, 0.1f, 0.3f, 0, 0.02f},
      {GunmanShotHit, 0.4f, 0.7f, 0.25f, 0.5f, 0, 0.03f},
      {GunmanShotDodged, 0.3f, 0.5f, 0.1f, 0.3f, 0, 0.02f},
      {CoverBreaks, 1.0f, 1.6f, 0.25f, 0.5f, 0, 0.1f},
      // Falls come after a last sound of their own.
      {StalkerDown, 0.8f, 1.3f, 0.15f, 0.5f, 0.2f, 0.35f},
      {GunmanDefeated, 0.8f, 1.3f, 0.15f, 0.5f, 0.4f, 0.55f},
      // The scare's sting lasts as long as the face shows.
      {ScareFace, 0.5f, 0.6f, 0.15f, 0.35f, 0, 0.1f},
      {DeathSting, 1.2f, 2.0f, 0.2f, 0.45f, 0, 0.15f},
      {ClearedSting, 0.6f, 1.0f, 0.15f, 0.35f, 0, 0.35f},
      {EndingSting, 1.2f, 2.0f, 0.15f, 0.35f, 0, 0.6f},
  };
  static_assert(sizeof cases / sizeof cases[0] == kEventKindCount);
  for (const auto& c : cases) {
    SCOPED_TRACE(cueKindName(c.kind));
    const std::vector<float> stereo = renderCues({cue(c.kind)}, 2.5f);
    const SoundFigures figures = measureSound(stereo);
    EXPECT_GE(figures.seconds, c.shortest);
    EXPECT_LE(figures.seconds, c.longest);
    EXPECT_GE(figures.peak, c.softest);
    EXPECT_LE(figures.peak, c.loudest);
    const float at = loudestAt(stereo);
    EXPECT_GE(at, c.loudestFrom);
    EXPECT_LE(at, c.loudestBy);
    // Every sound dies away: its last fifth is far softer than its loudest moment.
    const float loudest = loudnessBetween(stereo, at, at + kWindow);
    EXPECT_LT(loudnessBetween(stereo, 0.8f * figures.seconds, figures.seconds), 0.3f * loudest);
  }
}

// Loudness as heard (BS.1770 momentary maximum): the player's own shot leads every sound that
// answers or interrupts it, and the stings sit clearly under it.
TEST(Sounds, ThePlayersShotIsTheLoudestSoundOfPlay) {
  using enum CueKind;
  const auto loudestOf = [](const std::vector<Cue>& cues) {
    return measureLoudness(renderCues(cues, 2.5f)).momentaryMax;
  };
  const double shot = std::min(loudestOf({cue(ShotHip)}), loudestOf({cue(ShotRaised)}));
  const struct {
    CueKind kind;
    double underShot;  // LU at least
  } cases[] = {
      {DeathSting, 1.5},     {ClearedSting, 1.5},  {EndingSting, 1.5}, {ScareFace, 1.5},
      {StrikeHit, 0.5},      {GunmanShotHit, 0.5}, {CoverBreaks, 0.5}, {StalkerDown, 0.5},
      {GunmanDefeated, 0.5}, {StalkerHit, 0.5},    {GunmanHit, 0.5},   {CoverShot, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cueKindName(c.kind));
    EXPECT_LE(loudestOf({cue(c.kind)}), shot - c.underShot);
  }
  // Z19 at full rev, lit and under the reticle.
  EXPECT_LE(loudestOf({cue(Chainsaw), cue(ChainsawLight), cue(ChainsawWindup, 1)}), shot - 0.5);
}

// On a laptop's or a phone's speakers little below 200 Hz is heard: every low sound carries at
// least a tenth of its energy above.
TEST(Sounds, LowSoundsCarryATenthOfTheirEnergyAbove200Hz) {
  using enum CueKind;
  const CueKind lowSounds[] = {Heartbeat,     RoomTone,       StalkerHit, StalkerDown,
                               GunmanShotHit, GunmanDefeated, StrikeHit,  CoverBreaks,
                               ShotHip,       ShotRaised,     DodgeStep};
  for (CueKind kind : lowSounds) {
    SCOPED_TRACE(cueKindName(kind));
    EXPECT_GE(energyShareAbove(renderCues({cue(kind)}, 2.5f), 200), 0.1);
  }
}

TEST(Sounds, TheChainsawIsLouderAndBrighterLitAndNearTheReticle) {
  const auto loudnessAndBrightness = [](bool lit, float x) {
    const std::vector<float> stereo =
        renderCues({cue(CueKind::Chainsaw, 1, x), cue(CueKind::ChainsawLight, lit ? 1 : 0)}, 1);
    const std::vector<float> steady(stereo.begin() + kSampleRate, stereo.end());
    return std::pair(loudnessBetween(stereo, 0.5f, 1), energyShareAbove(steady, 1000));
  };
  const auto [darkLoudness, darkBrightness] = loudnessAndBrightness(false, 480);
  const auto [litFarLoudness, litFarBrightness] = loudnessAndBrightness(true, 60);
  const auto [litNearLoudness, litNearBrightness] = loudnessAndBrightness(true, 480);
  EXPECT_GT(darkLoudness, 0.005f);  // heard in the dark too
  EXPECT_GT(litFarLoudness, 1.5f * darkLoudness);
  EXPECT_GT(litNearLoudness, 1.3f * litFarLoudness);
  EXPECT_GT(litFarBrightness, 1.2f * darkBrightness);
  EXPECT_GT(litNearBrightness, 1.2f * litFarBrightness);
}

// Renders the wind-up as the frames would send it: progress from 0 to 1 over 0.55 s.
std::vector<float> windup() {
  static Mixer mixer;
  resetMixer(mixer);
  applyCue(mixer, cue(CueKind::Chainsaw, 1));
  applyCue(mixer, cue(CueKind::ChainsawLight, 1));
  std::vector<float> stereo(2 * kSampleRate * 55 / 100);
  const int step = kSampleRate / 100;
  for (int done = 0; done < static_cast<int>(stereo.size() / 2); done += step) {
    applyCue(mixer, cue(CueKind::ChainsawWindup, static_cast<float>(done) / (0.55f * kSampleRate)));
    mixSamples(mixer, stereo.data() + 2 * done, step);
  }
  return stereo;
}

TEST(Sounds, TheWindupRevsUpOverItsTime) {
  const std::vector<float> stereo = windup();
  EXPECT_GT(loudnessBetween(stereo, 0.45f, 0.55f), 1.4f * loudnessBetween(stereo, 0, 0.1f));
  EXPECT_GT(crossingsPerSecond(stereo, 0.45f, 0.55f), 1.5f * crossingsPerSecond(stereo, 0, 0.1f));
}

TEST(Sounds, VoksAimWarningRisesAndQuickens) {
  static Mixer mixer;
  resetMixer(mixer);
  std::vector<float> stereo(2 * 3 * kSampleRate);
  const int step = kSampleRate / 100;
  for (int done = 0; done < 3 * kSampleRate; done += step) {
    applyCue(mixer, cue(CueKind::GunmanAim, static_cast<float>(done) / (3 * kSampleRate)));
    mixSamples(mixer, stereo.data() + 2 * done, step);
  }
  EXPECT_GT(loudnessBetween(stereo, 2.5f, 3), 2 * loudnessBetween(stereo, 0, 0.5f));
  EXPECT_GT(crossingsPerSecond(stereo, 2.5f, 3), 2.5f * crossingsPerSecond(stereo, 0, 0.5f));
  // It stops when he fires, fading at the pitch it had reached rather than dropping to 300 Hz.
  applyCue(mixer, cue(CueKind::GunmanAim, 0));
  std::vector<float> after(2 * kSampleRate / 5);
  mixSamples(mixer, after.data(), kSampleRate / 5);
  EXPECT_GT(crossingsPerSecond(after, 0, 0.03f), 2 * 1100);
  EXPECT_EQ(loudnessBetween(after, 0.15f, 0.2f), 0);
}

// Two beats a period, the first the louder, and silence between the beats.
TEST(Sounds, TheHeartbeatBeatsLubDubEveryPeriod) {
  const std::vector<float> stereo = renderCues({cue(CueKind::Heartbeat, 1)}, 3);
  for (int beat = 0; beat < 3; ++beat) {
    SCOPED_TRACE(beat);
    const float start = beat * kHeartbeatPeriod;
    const float lub = loudnessBetween(stereo, start, start + 0.08f);
    const float dub = loudnessBetween(stereo, start + 0.24f, start + 0.32f);
    const float between = loudnessBetween(stereo, start + 0.55f, start + kHeartbeatPeriod - 0.02f);
    EXPECT_GT(lub, dub);
    EXPECT_GT(dub, 10 * between);
  }
}

// Mostly a rumble, with a little air above it for small speakers.
TEST(Sounds, TheRoomToneIsLowQuietAndSteady) {
  const std::vector<float> stereo = renderCues({cue(CueKind::RoomTone, 1)}, 3);
  const SoundFigures figures = measureSound(stereo);
  EXPECT_LT(figures.peak, 0.05f);
  const float first = loudnessBetween(stereo, 0.5f, 1.5f);
  const float second = loudnessBetween(stereo, 1.5f, 2.5f);
  EXPECT_GT(first, 0.002f);
  EXPECT_NEAR(second / first, 1, 0.3);
  const double above = energyShareAbove(stereo, 200);
  EXPECT_GE(above, 0.1);
  EXPECT_LT(above, 0.4);
}

}  // namespace
