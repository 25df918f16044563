// The flash counter: which pixels count as changed, and how changes pair into flashes.
#include "tools/flashes/flash_count.h"

#include <gtest/gtest.h>

#include <vector>

#include "raster/shapes.h"
#include "tests/screen_pixels.h"

namespace {

// A canvas whose top rows (a share of the whole) are one colour over another.
Canvas topShare(double share, ColorRef top, ColorRef rest) {
  Canvas canvas = canvasFilledWith(rest);
  rasterFillRect(canvas, 0, 0, kCanvasWidth, static_cast<int>(kCanvasHeight * share), top);
  return canvas;
}

TEST(FlashCount, APixelCountsWhenItsLuminanceMovesATenthBelowTheBrightEnd) {
  const struct {
    const char* what;
    ColorRef from, to;
    double brighter, darker;
  } cases[] = {
      {"black to white", 0x000000, 0xFFFFFF, 0.5, 0},
      {"white to black", 0xFFFFFF, 0x000000, 0, 0.5},
      {"a small step is no change", 0x202020, 0x303030, 0, 0},
      {"a tenth and more", 0x000000, 0x5A5A5A, 0.5, 0},
      {"both ends bright", 0xE8E8E8, 0xFFFFFF, 0, 0},
      {"one end below the bright limit", 0xB0B0B0, 0xFFFFFF, 0.5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const FrameChange change =
        compareFrames(topShare(0.5, c.from, 0x000000), topShare(0.5, c.to, 0x000000));
    EXPECT_NEAR(change.brighter, c.brighter, 1e-9);
    EXPECT_NEAR(change.darker, c.darker, 1e-9);
  }
  EXPECT_EQ(compareFrames(Canvas{}, topShare(1, 0xFFFFFF, 0)).brighter, 0);
}

// Frames of 1/60 s: a list of changes (+ brighter, - darker, 0 none, each over 30 % or 20 % of
// the canvas) and the flashes and the most in one second they make.
TEST(FlashCount, OpposingChangesPairIntoFlashes) {
  const struct {
    const char* what;
    std::vector<double> changes;  // signed share of the canvas
    int flashes, mostInOneSecond;
    double largest;
  } cases[] = {
      {"nothing", {0, 0, 0}, 0, 0, 0},
      {"one change alone", {0.3, 0, 0}, 0, 0, 0.3},
      {"a scare: up, later down", {0.43, 0, 0, 0, -0.45, 0}, 1, 1, 0.45},
      {"two ups are no flash", {0.3, 0.3, 0.3}, 0, 0, 0.3},
      {"a quarter is not more than a quarter", {0.25, -0.25, 0.25}, 0, 0, 0.25},
      {"small changes", {0.2, -0.2, 0.2, -0.2}, 0, 0, 0.2},
      {"flicker", {0.3, -0.3, 0.3, -0.3, 0.3, -0.3, 0.3, -0.3}, 4, 4, 0.3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlashTally tally;
    for (const double change : c.changes) {
      tallyFrame(tally, {change > 0 ? change : 0, change < 0 ? -change : 0}, 1.0 / 60);
    }
    EXPECT_EQ(tally.frames, static_cast<int>(c.changes.size()));
    EXPECT_EQ(tally.flashes, c.flashes);
    EXPECT_EQ(tally.mostInOneSecond, c.mostInOneSecond);
    EXPECT_DOUBLE_EQ(tally.largestChange, c.largest);
  }
}

// Flashes a second apart never count together; flashes within one second do.
TEST(FlashCount, TheMostInOneSecondLooksAtEverySecond) {
  FlashTally tally;
  for (int flash = 0; flash < 5; ++flash) {
    tallyFrame(tally, {0.5, 0}, 0.1);
    tallyFrame(tally, {0, 0.5}, 0.1);
    tallyFrame(tally, {0, 0}, 1.0);
  }
  EXPECT_EQ(tally.flashes, 5);
  EXPECT_EQ(tally.mostInOneSecond, 1);
  for (int flash = 0; flash < 3; ++flash) {
    tallyFrame(tally, {0.5, 0}, 0.1);
    tallyFrame(tally, {0, 0.5}, 0.1);
  }
  EXPECT_EQ(tally.mostInOneSecond, 3);
}

}  // namespace
