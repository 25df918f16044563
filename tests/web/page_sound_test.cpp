// The page's sound: the frame's cues reach the mixer with no audio thread between, a shot is heard
// over the level's bed, and M silences the mix until it is pressed again.
#include "platform/web/page_sound.h"

#include <algorithm>
#include <cmath>

#include "app/frame.h"
#include "app/input.h"
#include "app/sound.h"
#include "tests/app_support.h"

namespace {

struct PageSound : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    soundOn = true;
    pendingCues.count = 0;  // nothing left over from an earlier test
    startPageSound();
    game.st = Level1;
    game.flashlight = 1;  // no shot in the dark
  }
  void TearDown() override {
    setCueSink(nullptr);
    soundOn = true;
  }
  // Runs frames of 1/60 s while the page takes the samples they span; the loudest of them.
  static float peakOver(double seconds) {
    float peak = 0;
    double mixedUntil = 0;
    for (double time = 0; time < seconds; time += 1.0 / 60) {
      updateFrame(1.0 / 60);
      for (; mixedUntil < time; mixedUntil += double{kPageSoundChunk} / kSampleRate) {
        const PageSoundChunk& chunk = mixPageSoundChunk();
        for (int i = 0; i < kPageSoundChunk; ++i) {
          peak = std::max({peak, std::fabs(chunk.left[i]), std::fabs(chunk.right[i])});
        }
      }
    }
    return peak;
  }
};

TEST_F(PageSound, AShotIsHeardOverTheLevelsBed) {
  const float bed = peakOver(0.5);
  EXPECT_GT(bed, 0.001f) << "the room tone and the chainsaw";
  EXPECT_LT(bed, 0.15f);
  handleKeyDown(kKeySpace);
  EXPECT_GT(peakOver(0.5), 0.3f);
}

TEST_F(PageSound, MSilencesEverythingUntilItIsPressedAgain) {
  handleKeyDown(kKeyM);
  peakOver(0.1);  // the switch fades out rather than clicks
  handleKeyDown(kKeySpace);
  EXPECT_EQ(peakOver(0.5), 0.0f);
  EXPECT_EQ(fileText(saveFile()).substr(fileText(saveFile()).rfind(' ')), " 0\n")
      << "sound off is saved";
  handleKeyDown(kKeyM);
  peakOver(0.1);  // and fades back in
  handleKeyDown(kKeySpace);
  EXPECT_GT(peakOver(0.5), 0.3f);
}

// The two sides of a chunk are the left and right of the mix: a sound to the left is louder on
// the left.
TEST_F(PageSound, ChunksKeepLeftAndRightApart) {
  game.st = Title;
  updateFrame(1.0 / 60);
  emitCue(CueKind::StalkerHit, 0);
  updateFrame(1.0 / 60);
  const PageSoundChunk& chunk = mixPageSoundChunk();
  float left = 0, right = 0;
  for (int i = 0; i < kPageSoundChunk; ++i) {
    left = std::max(left, std::fabs(chunk.left[i]));
    right = std::max(right, std::fabs(chunk.right[i]));
  }
  EXPECT_GT(left, 0.05f);
  EXPECT_LT(right, left / 4);
}

}  // namespace
