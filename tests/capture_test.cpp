// Reading captures as the latency script does: where a key's sound begins, over silence and over
// a level's lasting sounds, and where a steady tone drops out.
#include "audio/capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A capture of `count` samples of a steady bed (alternating sign, as a tone's peaks are), with
// the given runs of louder samples laid over it.
struct Burst {
  int at;
  int length;
  float magnitude;
};
std::vector<float> capture(int count, float bed, std::vector<Burst> bursts) {
  std::vector<float> samples(count);
  for (int i = 0; i < count; ++i) samples[i] = i % 2 ? -bed : bed;
  for (const Burst& burst : bursts) {
    for (int i = burst.at; i < burst.at + burst.length && i < count; ++i) {
      samples[i] = i % 2 ? -burst.magnitude : burst.magnitude;
    }
  }
  return samples;
}

TEST(Onset, TheFirstSampleAboveTheBackgroundAfterTheMomentIsTheOnset) {
  const struct {
    const char* what;
    std::vector<float> samples;
    OnsetSearch search;
    int onset;
  } cases[] = {
      {"a click in silence", capture(1000, 0, {{400, 48, 0.5f}}), {100, 800, 100, 3, 0.02f}, 400},
      {"a negative first sample counts by its magnitude",
       capture(1000, 0, {{401, 48, 0.5f}}),
       {100, 800, 100, 3, 0.02f},
       401},
      {"a shot over a bed",
       capture(1000, 0.05f, {{600, 200, 0.6f}}),
       {300, 600, 100, 3, 0.02f},
       600},
      {"a sound starting at the moment itself",
       capture(1000, 0.05f, {{300, 10, 0.6f}}),
       {300, 600, 100, 3, 0.02f},
       300},
      {"a bump of twice the bed is not an onset",
       capture(1000, 0.05f, {{400, 50, 0.1f}, {700, 10, 0.3f}}),
       {300, 600, 100, 3, 0.02f},
       700},
      {"nothing above the bed",
       capture(1000, 0.05f, {{400, 50, 0.1f}}),
       {300, 600, 100, 3, 0.02f},
       -1},
      {"specks in silence stay under the floor",
       capture(1000, 0, {{400, 5, 0.01f}}),
       {300, 600, 100, 3, 0.02f},
       -1},
      // The tail of an earlier sound in the background raises the bar for the next one.
      {"a loud background hides a quieter sound",
       capture(1000, 0, {{250, 60, 0.3f}, {400, 20, 0.5f}}),
       {300, 600, 100, 3, 0.02f},
       -1},
      {"a sound before the moment is not searched",
       capture(1000, 0, {{100, 20, 0.5f}}),
       {300, 600, 100, 3, 0.02f},
       -1},
      {"a sound after the searched length is not found",
       capture(1000, 0, {{950, 20, 0.5f}}),
       {300, 600, 100, 3, 0.02f},
       -1},
      {"a background cut by the capture's start",
       capture(1000, 0, {{10, 5, 0.5f}}),
       {5, 100, 100, 3, 0.02f},
       10},
      {"a moment before the capture's start",
       capture(1000, 0, {{10, 5, 0.5f}}),
       {-50, 100, 100, 3, 0.02f},
       10},
      {"a search past the capture's end",
       capture(1000, 0, {{990, 20, 0.5f}}),
       {900, 500, 100, 3, 0.02f},
       990},
      {"a moment past the capture's end", capture(1000, 0, {}), {2000, 100, 100, 3, 0.02f}, -1},
      {"an empty capture", {}, {0, 100, 100, 3, 0.02f}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findOnset(c.samples, c.search), c.onset);
  }
}

// A 1 kHz sine of amplitude 0.25 at 48 kHz, with the given runs silenced.
std::vector<float> toneWithGaps(int count, std::vector<Burst> gaps) {
  std::vector<float> samples(count);
  for (int i = 0; i < count; ++i) {
    samples[i] = 0.25f * static_cast<float>(std::sin(2 * 3.14159265358979 * 1000 * i / 48000.0));
  }
  for (const Burst& gap : gaps) {
    for (int i = gap.at; i < gap.at + gap.length && i < count; ++i) samples[i] = 0;
  }
  return samples;
}

TEST(Dropouts, QuietRunsOfASteadyToneAreCountedAndItsZeroCrossingsAreNot) {
  const struct {
    const char* what;
    std::vector<float> samples;
    int dropouts;
  } cases[] = {
      {"a steady tone", toneWithGaps(4800, {}), 0},
      {"one buffer missing", toneWithGaps(4800, {{1000, 256, 0}}), 1},
      {"three gaps, one of them at the start",
       toneWithGaps(4800, {{0, 30, 0}, {1000, 256, 0}, {3000, 64, 0}}), 3},
      {"a gap shorter than the shortest counted", toneWithGaps(4800, {{1000, 10, 0}}), 0},
      {"a gap running to the end", toneWithGaps(4800, {{4500, 300, 0}}), 1},
      {"silence throughout is one dropout", std::vector<float>(4800, 0.0f), 1},
      {"nothing captured", {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(countDropouts(c.samples, 24, 0.01f), c.dropouts);
  }
}

}  // namespace
