// Cues start at the sample their time stamp asks for: one buffer's length after they were
// stamped, to the sample, wherever the stamp falls within the buffer.
#include "audio/buffer_mix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kBuffer = 256;
constexpr uint64_t kTicksPerSecond = kSampleRate;  // a tick a sample: ages read as samples
constexpr uint64_t kNow = 1000000;

Mixer mixer;
CueRing ring;

Cue shot() {
  return {CueKind::ShotRaised, 480, 1};
}

// Two buffers mixed: the cue, stamped `age` ticks before the first buffer's mix, is waiting.
std::vector<float> twoBuffersWithShotStamped(int64_t age) {
  resetMixer(mixer);
  ring.written = 0;
  ring.read = 0;
  pushCue(ring, {shot(), static_cast<uint64_t>(static_cast<int64_t>(kNow) - age)});
  std::vector<float> stereo(4 * kBuffer);
  mixBuffer(mixer, ring, stereo.data(), kBuffer, kNow, kTicksPerSecond);
  mixBuffer(mixer, ring, stereo.data() + 2 * kBuffer, kBuffer, kNow + kBuffer, kTicksPerSecond);
  return stereo;
}

// The same shot applied straight before the first sample.
std::vector<float> shotAtFirstSample() {
  resetMixer(mixer);
  applyCue(mixer, shot());
  std::vector<float> stereo(4 * kBuffer);
  mixSamples(mixer, stereo.data(), 2 * kBuffer);
  return stereo;
}

TEST(BufferMix, ACueStartsOneBufferAfterItsStampToTheSample) {
  const std::vector<float> reference = shotAtFirstSample();
  const struct {
    const char* stamp;
    int64_t age;
    int start;
  } cases[] = {
      {"a whole buffer ago", kBuffer, 0},
      {"one sample less", kBuffer - 1, 1},
      {"mid-buffer", 156, 100},
      {"just before the mix", 1, kBuffer - 1},
      {"at the mix: the next buffer's first sample", 0, kBuffer},
      {"after the mix began (a stamp racing the callback)", -30, kBuffer},
      {"long ago: at once", 10 * kBuffer, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stamp);
    const std::vector<float> heard = twoBuffersWithShotStamped(c.age);
    for (int i = 0; i < 2 * c.start; ++i) ASSERT_EQ(heard[i], 0) << "sample " << i / 2;
    for (size_t i = 2 * c.start; i < heard.size(); ++i) {
      ASSERT_EQ(heard[i], reference[i - 2 * c.start]) << "sample " << i / 2;
    }
  }
  float loudest = 0;
  for (float sample : reference) loudest = std::max(loudest, std::abs(sample));
  EXPECT_GT(loudest, 0.1f);  // the shot is heard within the two buffers
}

}  // namespace
