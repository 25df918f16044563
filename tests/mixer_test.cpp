// The mix: headroom for the loudest moments of play, the same samples for the same cues, the
// sound switch, the blackout and panning.
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/loudness.h"
#include "audio/measure.h"

namespace {

Cue cue(CueKind kind, float amount = 1, float x = 480) {
  return {kind, x, amount};
}

Mixer mixer;

float peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

std::vector<float> mixFor(float seconds) {
  std::vector<float> stereo(2 * static_cast<size_t>(seconds * kSampleRate));
  mixSamples(mixer, stereo.data(), static_cast<int>(stereo.size() / 2));
  return stereo;
}

// The loudest moments of play stay under -1 dBTP with at most a light touch of the limiter: the
// levels leave room for the pile-ups the game can make.
TEST(Mixer, TheLoudestMomentsOfPlayNeedLittleLimiting) {
  using enum CueKind;
  const struct {
    const char* moment;
    std::vector<Cue> cues;
  } cases[] = {
      {"level 1: a shot as Z19's strike lands at full rev, the scare, one heart left",
       {cue(Chainsaw), cue(ChainsawLight), cue(ChainsawWindup, 1), cue(RoomTone), cue(Heartbeat),
        cue(ShotRaised), cue(StrikeHit), cue(ScareFace)}},
      {"level 1: a hip shot, the knock-down and the hit, the scare, one heart left",
       {cue(Chainsaw), cue(ChainsawLight), cue(RoomTone), cue(Heartbeat), cue(ShotHip),
        cue(StalkerHit), cue(StalkerDown), cue(ScareFace)}},
      {"level 2: a shot as VOK's aimed shot lands and breaks the cover, the scare, one heart",
       {cue(GunmanAim, 1), cue(RoomTone), cue(Heartbeat), cue(ShotRaised), cue(GunmanShotHit),
        cue(CoverBreaks), cue(ScareFace)}},
      {"level 2: the last hit beats VOK as a cover shot cracks, the scare, one heart",
       {cue(GunmanAim, 1), cue(RoomTone), cue(Heartbeat), cue(ShotRaised), cue(GunmanHit),
        cue(GunmanDefeated), cue(CoverShot), cue(ScareFace), cue(EndingSting)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    resetMixer(mixer);
    for (const Cue& each : c.cues) applyCue(mixer, each);
    std::vector<float> stereo;
    float lowestGain = 1;
    for (int chunk = 0; chunk < kSampleRate / kMixChunk; ++chunk) {
      const std::vector<float> samples = mixFor(static_cast<float>(kMixChunk) / kSampleRate);
      stereo.insert(stereo.end(), samples.begin(), samples.end());
      lowestGain = std::min(lowestGain, mixer.limiter.gain);
    }
    EXPECT_GT(lowestGain, 0.8f);  // less than 2 dB taken off
    EXPECT_LE(truePeakDecibels(stereo), -1.0);
    EXPECT_GT(peakOf(stereo), 0.5f);  // the moment is loud: the figures above are not vacuous
  }
}

// However many sounds pile up, the peaks between the samples too stay at or below -1 dBTP, and
// the gain comes down over the look-ahead rather than in a step.
TEST(Mixer, APileOfSoundsBeyondPlayIsHeldUnderOneDecibelTruePeak) {
  using enum CueKind;
  const std::vector<CueKind> piles[] = {
      std::vector<CueKind>(kVoiceCount, ShotRaised),
      {ShotHip, StrikeHit, CoverBreaks, GunmanShotHit, ScareFace, DeathSting, ShotRaised,
       StalkerDown, GunmanDefeated, EndingSting},
      std::vector<CueKind>(kVoiceCount, DryClick),  // sharp edges: peaks between samples
  };
  for (const std::vector<CueKind>& pile : piles) {
    SCOPED_TRACE(cueKindName(pile.front()));
    resetMixer(mixer);
    applyCue(mixer, cue(Chainsaw));
    applyCue(mixer, cue(ChainsawWindup, 1));
    for (CueKind kind : pile) applyCue(mixer, cue(kind));
    std::vector<float> stereo;
    float lowestGain = 1;
    float largestStep = 0;
    for (int frame = 0; frame < kSampleRate; ++frame) {
      const float before = mixer.limiter.gain;
      stereo.resize(stereo.size() + 2);
      mixSamples(mixer, &stereo[stereo.size() - 2], 1);
      lowestGain = std::min(lowestGain, mixer.limiter.gain);
      largestStep = std::max(largestStep, std::fabs(mixer.limiter.gain - before));
    }
    EXPECT_LE(truePeakDecibels(stereo), -1.0);
    EXPECT_GT(truePeakDecibels(stereo), -3.0);  // held at the ceiling, not far under it
    EXPECT_LT(lowestGain, 0.8f);                // the pile did pass the ceiling
    EXPECT_LT(largestStep, 0.03f);              // in one sample
  }
}

// Cues applied at the same frames give the same samples, whatever the buffer size.
TEST(Mixer, TheSameCuesGiveTheSameSamples) {
  const auto play = [](int bufferFrames) {
    resetMixer(mixer);
    constexpr int kFrames = 512 * 94;  // a second, in whole buffers of either size
    std::vector<float> stereo(2 * kFrames);
    const CueKind events[] = {CueKind::ShotHip, CueKind::CoverShot, CueKind::DodgeStep};
    for (int done = 0; done < kFrames; done += bufferFrames) {
      if (done % 4096 == 0) applyCue(mixer, cue(events[done / 4096 % 3], 1, done % 960));
      if (done % 512 == 0) applyCue(mixer, cue(CueKind::Chainsaw, 1, done % 960));
      mixSamples(mixer, stereo.data() + 2 * done, bufferFrames);
    }
    return stereo;
  };
  const std::vector<float> first = play(512);
  EXPECT_EQ(play(512), first);
  EXPECT_EQ(play(128), first);
  EXPECT_GT(peakOf(first), 0.1f);
}

TEST(Mixer, SoundOffFallsSilentAndStartsNothing) {
  resetMixer(mixer);
  applyCue(mixer, cue(CueKind::RoomTone));
  applyCue(mixer, cue(CueKind::ShotHip));
  applyCue(mixer, cue(CueKind::SoundSwitch, 0));
  mixFor(0.012f);  // the fade
  EXPECT_EQ(peakOf(mixFor(0.5f)), 0);
  applyCue(mixer, cue(CueKind::RoomTone, 0));
  mixFor(0.3f);
  applyCue(mixer, cue(CueKind::ShotHip));
  applyCue(mixer, cue(CueKind::SoundSwitch, 1));
  // The shot asked for while sound was off is not heard when it comes back.
  EXPECT_EQ(peakOf(mixFor(0.3f)), 0);
}

TEST(Mixer, TheBlackoutSilencesEverythingUntilItEnds) {
  resetMixer(mixer);
  applyCue(mixer, cue(CueKind::RoomTone));
  applyCue(mixer, cue(CueKind::Heartbeat));
  applyCue(mixer, cue(CueKind::ScareFace));
  EXPECT_GT(peakOf(mixFor(0.1f)), 0.1f);
  applyCue(mixer, cue(CueKind::Blackout, 1));
  mixFor(0.012f);
  EXPECT_EQ(peakOf(mixFor(0.8f)), 0);
  applyCue(mixer, cue(CueKind::Blackout, 0));
  mixFor(0.06f);
  EXPECT_GT(loudnessBetween(mixFor(1), 0, 1), 0.005f);
}

TEST(Mixer, SoundsComeFromTheirPlaceOnTheCanvas) {
  const struct {
    float x;
    float leftShare;  // of the power in the left channel: equal-power panning
  } cases[] = {{0, 1}, {240, 0.854f}, {480, 0.5f}, {720, 0.146f}, {960, 0}, {-50, 1}, {2000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const std::vector<float> stereo = renderCues({cue(CueKind::StalkerHit, 1, c.x)}, 0.3f);
    double left = 0;
    double right = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) {
      left += stereo[i] * stereo[i];
      right += stereo[i + 1] * stereo[i + 1];
    }
    EXPECT_NEAR(left / (left + right), c.leftShare, 0.02);
  }
}

// When every voice is busy the oldest gives way, so the newest event is always heard.
TEST(Mixer, ANewSoundReplacesTheOldestWhenAllVoicesPlay) {
  resetMixer(mixer);
  for (int i = 0; i < kVoiceCount; ++i) {
    applyCue(mixer, cue(CueKind::DeathSting, 1, 0));  // far left
    mixFor(0.01f);
  }
  applyCue(mixer, cue(CueKind::SensitivityTick, 1, 960));  // far right
  const std::vector<float> stereo = mixFor(0.03f);
  float right = 0;
  for (size_t i = 1; i < stereo.size(); i += 2) right = std::max(right, std::fabs(stereo[i]));
  EXPECT_GT(right, 0.03f);
}

}  // namespace
