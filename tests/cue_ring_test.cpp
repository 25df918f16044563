// The ring that carries cues to the audio thread: order kept, nothing lost until it is full,
// and a writer and a reader on two threads.
#include "audio/cue_ring.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

StampedCue numbered(uint32_t n) {
  return {{CueKind::ShellIn, 480, 0}, n};
}

CueRing ring;

void emptyRing() {
  ring.written = 0;
  ring.read = 0;
}

TEST(CueRing, CuesComeOutInTheOrderTheyWentIn) {
  emptyRing();
  StampedCue out;
  EXPECT_FALSE(popCue(ring, out));
  for (uint32_t round = 0; round < 3 * kCueRingSize; round += 100) {
    for (uint32_t n = 0; n < 100; ++n) ASSERT_TRUE(pushCue(ring, numbered(round + n)));
    for (uint32_t n = 0; n < 100; ++n) {
      ASSERT_TRUE(popCue(ring, out));
      EXPECT_EQ(out.at, round + n);
    }
  }
  EXPECT_FALSE(popCue(ring, out));
}

TEST(CueRing, AFullRingDropsTheNewCueAndKeepsTheOld) {
  emptyRing();
  for (uint32_t n = 0; n < kCueRingSize; ++n) ASSERT_TRUE(pushCue(ring, numbered(n)));
  EXPECT_FALSE(pushCue(ring, numbered(9999)));
  StampedCue out;
  for (uint32_t n = 0; n < kCueRingSize; ++n) {
    ASSERT_TRUE(popCue(ring, out));
    EXPECT_EQ(out.at, n);
  }
  EXPECT_FALSE(popCue(ring, out));
}

// The counters wrap around 2^32 without losing their difference.
TEST(CueRing, TheCountersWrapAround) {
  ring.written = 0xFFFFFFF0u;
  ring.read = 0xFFFFFFF0u;
  for (uint32_t n = 0; n < 40; ++n) ASSERT_TRUE(pushCue(ring, numbered(n)));
  StampedCue out;
  for (uint32_t n = 0; n < 40; ++n) {
    ASSERT_TRUE(popCue(ring, out));
    EXPECT_EQ(out.at, n);
  }
}

TEST(CueRing, AWriterAndAReaderOnTwoThreadsAgreeOnEveryCue) {
  emptyRing();
  constexpr uint32_t kCues = 200000;
  std::thread writer([] {
    for (uint32_t n = 0; n < kCues;) {
      if (pushCue(ring, numbered(n))) ++n;
    }
  });
  uint32_t expected = 0;
  StampedCue out;
  while (expected < kCues) {
    if (!popCue(ring, out)) continue;
    ASSERT_EQ(out.at, expected);
    ++expected;
  }
  writer.join();
}

}  // namespace
