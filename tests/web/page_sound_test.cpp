// The page's sound: cues reach the mixer with no audio thread between, a shot is heard over the
// level's bed, M silences the mix until it is pressed again, and a key's sound starts as long
// after the key as the stretch asked for says, whenever the page asks. The sound worklet's
// mixer, fed the page's lists of cues as the worklet gets them, starts a key's sound at the
// sample the key's time asks for, and drops lists the page cannot have written.
#include "platform/web/page_sound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/frame.h"
#include "app/input.h"
#include "app/sound.h"
#include "platform/web/worklet_cues.h"
#include "platform/web/worklet_sound.h"
#include "tests/app_support.h"

namespace {

uint64_t fakeNow = 0;  // the page's clock in microseconds, moved by the tests

// The page's clock moved on by `frames` frames' time, rounded up to the microsecond so that the
// mix, rounding down, reads it as that many frames again.
void advanceFrames(int frames) {
  fakeNow += (static_cast<uint64_t>(frames) * 1000000 + kSampleRate - 1) / kSampleRate;
}

struct PageSound : ShellGame {
  void SetUp() override {
    ShellGame::SetUp();
    soundOn = true;
    pendingCues.count = 0;  // nothing left over from an earlier test
    fakeNow = 1000000;
    startPageSound([] { return fakeNow; });
    game.st = Level1;
    game.flashlight = 1;  // no shot in the dark
  }
  void TearDown() override {
    setCueSink(nullptr);
    soundOn = true;
  }
  // The next stretch of `frames` frames, the clock moved on by as long.
  static const float* stretch(int frames) {
    advanceFrames(frames);
    return mixPageSound(frames);
  }
  // Runs frames of 1/60 s while the page takes the 1,024-frame stretches they span; the loudest
  // sample of them.
  static float peakOver(double seconds) {
    constexpr int kFrames = 1024;
    float peak = 0;
    double mixedUntil = 0;
    for (double time = 0; time < seconds; time += 1.0 / 60) {
      updateFrame(1.0 / 60);
      for (; mixedUntil < time; mixedUntil += double{kFrames} / kSampleRate) {
        const float* samples = stretch(kFrames);
        for (int i = 0; i < 2 * kFrames; ++i) peak = std::max(peak, std::fabs(samples[i]));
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
  passInputCues();
  EXPECT_GT(peakOver(0.5), 0.3f);
}

TEST_F(PageSound, MSilencesEverythingUntilItIsPressedAgain) {
  handleKeyDown(kKeyM);
  peakOver(0.1);  // the switch fades out rather than clicks
  handleKeyDown(kKeySpace);
  passInputCues();
  EXPECT_EQ(peakOver(0.5), 0.0f);
  EXPECT_EQ(fileText(saveFile()).substr(fileText(saveFile()).rfind(' ')), " 0\n")
      << "sound off is saved";
  handleKeyDown(kKeyM);
  peakOver(0.1);  // and fades back in
  handleKeyDown(kKeySpace);
  passInputCues();
  EXPECT_GT(peakOver(0.5), 0.3f);
}

// The two halves of a stretch are the left and right of the mix: a sound to the left is louder
// on the left.
TEST_F(PageSound, StretchesKeepLeftAndRightApart) {
  constexpr int kFrames = 1024;
  game.st = Title;
  updateFrame(1.0 / 60);
  emitCue(CueKind::StalkerHit, 0);
  updateFrame(1.0 / 60);
  const float* samples = stretch(kFrames);
  float left = 0, right = 0;
  for (int i = 0; i < kFrames; ++i) {
    left = std::max(left, std::fabs(samples[i]));
    right = std::max(right, std::fabs(samples[kFrames + i]));
  }
  EXPECT_GT(left, 0.05f);
  EXPECT_LT(right, left / 4);
}

// The first sample of a stretch asked for `age` frames after a shot's key that is not silent,
// on a level whose lasting sounds have not started yet; -1 when the whole stretch is.
int shotOnsetInStretch(int age, int frames) {
  game.ammo = 6;
  handleKeyDown(kKeySpace);
  passInputCues();
  advanceFrames(age);
  const float* samples = mixPageSound(frames);
  const float* first = std::find_if(samples, samples + frames, [](float s) { return s != 0; });
  return first == samples + frames ? -1 : static_cast<int>(first - samples);
}

// A stretch stands for the time just before the page asks for it: the shot starts `age` frames
// before its end, however long after the key the page asks and for however long a stretch, so
// its onset keeps the key's own time; a key older than the stretch starts it at the first sample.
// Counted against a shot started at the first sample (the limiter's delay and the shot's own
// first silent samples).
TEST_F(PageSound, AKeysShotStartsAtItsOwnSample) {
  const int asStarted = shotOnsetInStretch(1000, 256);
  ASSERT_GT(asStarted, 0);
  const struct {
    int age, frames, startsAt;
  } cases[] = {{100, 256, 156}, {255, 256, 1},    {256, 256, 0}, {700, 768, 68},
               {300, 256, 0},   {40, 2048, 2008}, {0, 256, 256}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    const int expected = c.startsAt + asStarted < c.frames ? c.startsAt + asStarted : -1;
    EXPECT_EQ(shotOnsetInStretch(c.age, c.frames), expected)
        << "asked " << c.age << " frames after the key for " << c.frames;
  }
}

// Cues keep coming while the page asks for no sound (before the first key press, or while the
// browser holds it): none is lost for want of room, the latest states win.
TEST_F(PageSound, CuesWhileNoSoundIsAskedForKeepTheLatestStates) {
  for (int i = 0; i < 600; ++i) updateFrame(1.0 / 60);  // ten seconds of the level's states
  handleKeyDown(kKeyM);
  for (int i = 0; i < 600; ++i) updateFrame(1.0 / 60);
  for (int i = 0; i < 20; ++i) stretch(1024);
  float peak = 0;
  const float* samples = stretch(1024);
  for (int i = 0; i < 2048; ++i) peak = std::max(peak, std::fabs(samples[i]));
  EXPECT_EQ(peak, 0.0f) << "the switch turned off last";
}

// The worklet's side: the page's cues go to the worklet's mixer as lists, taken from the page
// as it would post them and put where the worklet puts them as they arrive.
struct WorkletSound : PageSound {
  static constexpr int kBlock = 128;  // the browser's block
  void SetUp() override {
    PageSound::SetUp();
    mixPageSoundInWorklet(true);
    qorWorkletReset();
  }
  // The page's waiting cues, arriving as the block starting at `nextFrame` is next.
  static void arrive(uint64_t nextFrame) {
    const double* list = takeWorkletCues();
    std::copy(list, list + kWorkletCueListLength, qorWorkletCueList());
    qorWorkletTakeCues(static_cast<double>(nextFrame));
  }
  // The first sample of `blocks` blocks from `firstFrame` on that is not silent; -1 for none.
  static int firstSoundFrom(uint64_t firstFrame, int blocks) {
    for (int block = 0; block < blocks; ++block) {
      const float* samples =
          qorWorkletMix(kBlock, static_cast<double>(firstFrame + block * kBlock));
      const float* first = std::find_if(samples, samples + kBlock, [](float s) { return s != 0; });
      if (first != samples + kBlock) return block * kBlock + static_cast<int>(first - samples);
    }
    return -1;
  }
  // A shot's key pressed `late` frames before its list arrives (a list that comes quickest is
  // not late at all), after a first list has shown the worklet how quickly lists come; the
  // first sample of the two blocks from the one after its arrival that is not silent.
  static int shotOnsetArrivingLate(int late) {
    constexpr uint64_t kFirstArrival = 10000;
    arrive(kFirstArrival);
    firstSoundFrom(kFirstArrival, 8);
    advanceFrames(8 * kBlock - late);
    handleKeyDown(kKeySpace);
    passInputCues();
    arrive(kFirstArrival + 8 * kBlock);  // taken and posted at once, the list comes late
    return firstSoundFrom(kFirstArrival + 8 * kBlock, 2);
  }
};

// A list late by less than a block starts its shot as long before the end of the block after it
// as it was late, so two keys keep their spacing wherever the browser's blocks fall; a list late
// by a block or more starts it at that block's first sample; one that comes quickest, at the
// next block's first. Counted against the latest (the limiter's delay and the shot's own first
// silent samples).
TEST_F(WorkletSound, AKeysShotStartsAtTheSampleItsTimeAsks) {
  const int asStarted = shotOnsetArrivingLate(300);
  ASSERT_GT(asStarted, 0);
  const struct {
    int late, startsAt;
  } cases[] = {{0, kBlock}, {24, 104}, {100, 28}, {127, 1}, {128, 0}, {1000, 0}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    EXPECT_EQ(shotOnsetArrivingLate(c.late), c.startsAt + asStarted) << "late by " << c.late;
  }
}

// The worklet mixes on whether or not lists come: the level's bed keeps playing a second after
// the last list, as it does while the page's thread is held off.
TEST_F(WorkletSound, TheBedPlaysOnWithoutLists) {
  updateFrame(1.0 / 60);
  updateFrame(1.0 / 60);
  arrive(0);
  float peak = 0;
  for (int frame = 0; frame < kSampleRate + 4800; frame += kBlock) {
    const float* samples = qorWorkletMix(kBlock, frame);
    if (frame < kSampleRate) continue;
    for (int i = 0; i < 2 * kBlock; ++i) peak = std::max(peak, std::fabs(samples[i]));
  }
  EXPECT_GT(peak, 0.001f);
}

// Lists the page cannot have written are dropped: a count out of range or not a number, a clock
// gone back past zero; within a list, a cue of no known kind or with no number for a field.
// The good cue beside a bad one still plays.
TEST_F(WorkletSound, ListsThePageCannotHaveWrittenAreDropped) {
  const double nan = std::nan("");
  const double kShot = static_cast<double>(CueKind::ShotHip);
  const struct {
    const char* what;
    std::vector<double> list;
    bool heard;
  } cases[] = {
      {"a good shot", {1, 1000, kShot, 480, 1, 1000}, true},
      {"a count past the room", {1e9, 1000, kShot, 480, 1, 1000}, false},
      {"a negative count", {-1, 1000, kShot, 480, 1, 1000}, false},
      {"a count of no number", {nan, 1000, kShot, 480, 1, 1000}, false},
      {"the list's clock below zero", {1, -5, kShot, 480, 1, 1000}, false},
      {"the list's clock no number", {1, nan, kShot, 480, 1, 1000}, false},
      {"an unknown kind", {1, 1000, 99, 480, 1, 1000}, false},
      {"a negative kind", {1, 1000, -1, 480, 1, 1000}, false},
      {"an x of no number", {1, 1000, kShot, nan, 1, 1000}, false},
      {"a huge x, held at the edge", {1, 1000, kShot, 1e300, 1, 1000}, true},
      {"an infinite amount", {1, 1000, kShot, 480, INFINITY, 1000}, false},
      {"a cue's clock below zero", {1, 1000, kShot, 480, 1, -1}, false},
      {"a bad cue beside a good one", {2, 1000, 99, 480, 1, 1000, kShot, 480, 1, 1000}, true},
  };
  for (const auto& c : cases) {
    qorWorkletReset();
    std::fill(qorWorkletCueList(), qorWorkletCueList() + kWorkletCueListLength, 0.0);
    std::copy(c.list.begin(), c.list.end(), qorWorkletCueList());
    qorWorkletTakeCues(5000);
    EXPECT_EQ(firstSoundFrom(5000, 16) >= 0, c.heard) << c.what;
  }
}

}  // namespace
