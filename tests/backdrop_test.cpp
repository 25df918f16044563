// The level backdrop: both rooms cover the canvas, and the cabinets, ceiling lights, hazard stripe
// and hall panels move with three tenths of the horizontal view offset.
#include "render/backdrop.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/game.h"
#include "screen_pixels.h"

namespace {

constexpr ColorRef kSentinel = 0xFF00FF;  // a colour neither room uses

class BackdropTest : public ::testing::Test {
 protected:
  void SetUp() override { initGameState(); }

  Canvas draw(ScreenState level, double viewX) {
    game.st = level;
    game.viewOffset.x = viewX;
    Canvas canvas = canvasFilledWith(kSentinel);
    drawBackdrop(canvas);
    return canvas;
  }
};

struct PixelCheck {
  int x, y;
  ColorRef color;
};

// Checks the pixels that lie on the canvas; a feature may be partly off an edge.
void expectPixels(const Canvas& canvas, const std::vector<PixelCheck>& checks, double viewX) {
  for (const PixelCheck& check : checks) {
    if (check.x < 0 || check.x >= kCanvasWidth) continue;
    EXPECT_EQ(colorRefAt(canvas, check.x, check.y), check.color)
        << "view " << viewX << " at " << check.x << "," << check.y;
  }
}

TEST_F(BackdropTest, BothRoomsCoverEveryPixel) {
  for (ScreenState level : {Level1, Level2}) {
    for (double viewX : {0.0, 100.0, -100.0, 3.4, 260.0, -260.0}) {
      EXPECT_EQ(countColor(draw(level, viewX), kWholeCanvas, kSentinel), 0)
          << "level " << level << " view " << viewX;
    }
  }
}

// Each cabinet's top drawer label spans columns u+38..u+54 of rows 194..202 inside its drawer.
TEST_F(BackdropTest, CabinetsFollowThePan) {
  constexpr ColorRef kLabel = 0x242878;
  constexpr ColorRef kDrawer = 0x120D0C;
  const struct {
    double viewX;
    std::vector<int> units;
  } cases[] = {
      {0, {-210, 0, 210, 420, 630, 840}},     {100, {-240, -30, 180, 390, 600, 810}},
      {-100, {-180, 30, 240, 450, 660, 870}}, {3.4, {-211, -1, 209, 419, 629, 839}},
      {260, {-288, -78, 132, 342, 552, 762}}, {-260, {-132, 78, 288, 498, 708, 918}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = draw(Level1, c.viewX);
    int visibleLabelColumns = 0;
    for (int u : c.units) {
      expectPixels(canvas,
                   {{u + 37, 198, kDrawer},
                    {u + 38, 198, kLabel},
                    {u + 54, 198, kLabel},
                    {u + 55, 198, kDrawer},
                    {u + 46, 194, kLabel},
                    {u + 46, 202, kLabel},
                    {u + 46, 203, kDrawer}},
                   c.viewX);
      for (int x = u + 38; x <= u + 54; ++x) visibleLabelColumns += x >= 0 && x < kCanvasWidth;
    }
    EXPECT_EQ(countColor(canvas, {0, 198, kCanvasWidth, 199}, kLabel), visibleLabelColumns)
        << "view " << c.viewX;
  }
}

// Lights are columns x..x+64 of rows 46..50, on the ceiling beam.
TEST_F(BackdropTest, CeilingLightsFollowThePan) {
  constexpr ColorRef kLight = 0x342822;
  constexpr ColorRef kBeam = 0x1E1614;
  const struct {
    double viewX;
    int lights[5];
  } cases[] = {
      {0, {60, 257, 454, 651, 848}},
      {100, {30, 227, 424, 621, 818}},
      {-100, {90, 287, 484, 681, 878}},
      {260, {-18, 179, 376, 573, 770}},
  };
  for (const auto& c : cases) {
    const Canvas canvas = draw(Level1, c.viewX);
    int visibleColumns = 0;
    for (int x : c.lights) {
      expectPixels(canvas,
                   {{x - 1, 48, kBeam},
                    {x, 48, kLight},
                    {x + 64, 48, kLight},
                    {x + 65, 48, kBeam},
                    {x + 30, 46, kLight},
                    {x + 30, 50, kLight},
                    {x + 30, 51, kBeam}},
                   c.viewX);
      for (int col = x; col <= x + 64; ++col) visibleColumns += col >= 0;
    }
    EXPECT_EQ(countColor(canvas, {0, 48, kCanvasWidth, 49}, kLight), visibleColumns);
  }
}

// Pairs of 44 yellow and 42 dark columns, rows 554..562, panning at half the wall's rate.
TEST_F(BackdropTest, HazardStripeFollowsHalfThePan) {
  constexpr ColorRef kYellow = 0x12323A;
  constexpr ColorRef kDark = 0x141010;
  const struct {
    double viewX;
    int x0;
  } cases[] = {{0, 0}, {100, -15}, {-100, 15}, {3.4, 0}, {260, -39}, {-260, 39}};
  for (const auto& c : cases) {
    const Canvas canvas = draw(Level1, c.viewX);
    for (int n = 0; n < 12; ++n) {
      const int x = c.x0 + 86 * n;
      expectPixels(canvas,
                   {{x, 558, kYellow},
                    {x + 43, 558, kYellow},
                    {x + 44, 558, kDark},
                    {x + 85, 558, kDark},
                    {x + 20, 554, kYellow},
                    {x + 20, 562, kYellow},
                    {x + 60, 562, kDark}},
                   c.viewX);
    }
    // Twelve pairs start at x0, so a pan to the right leaves the floor showing left of them.
    EXPECT_EQ(colorRefAt(canvas, 0, 558), c.x0 > 0 ? 0x120F0FU : kYellow) << "view " << c.viewX;
  }
}

// A panel: face L..L+39 with grooves at L+9..L+12 and L+30..L+32, lit edge L+40..L+42, shadow
// L+43..L+48, then 15 columns of the wall gradient (band 7 at row 201).
TEST_F(BackdropTest, HallPanelsFollowThePan) {
  constexpr ColorRef kFace = 0x2B201D;
  const struct {
    double viewX;
    int firstPanel;
  } cases[] = {{0, -64}, {100, -94}, {-100, -34}, {3.4, -65}, {260, -78}, {-260, -50}};
  for (const auto& c : cases) {
    const Canvas canvas = draw(Level2, c.viewX);
    for (int left = c.firstPanel; left < kCanvasWidth; left += 64) {
      if (left < 100 || left > 800) continue;  // clear of the edge frame
      expectPixels(canvas,
                   {{left, 201, kFace},
                    {left + 8, 201, kFace},
                    {left + 9, 201, 0x382A26},
                    {left + 12, 201, 0x382A26},
                    {left + 13, 201, kFace},
                    {left + 30, 201, 0x1F1715},
                    {left + 32, 201, 0x1F1715},
                    {left + 39, 201, kFace},
                    {left + 40, 201, 0x483934},
                    {left + 42, 201, 0x483934},
                    {left + 43, 201, 0x110C0B},
                    {left + 48, 201, 0x110C0B},
                    {left + 49, 201, 0x271D1A},
                    {left + 63, 201, 0x271D1A},
                    {left + 10, 348, 0x382A26},
                    {left + 10, 349, kFace}},
                   c.viewX);
    }
  }
}

TEST_F(BackdropTest, HallFloorFrameAndLines) {
  const Canvas canvas = draw(Level2, 0);
  expectPixels(canvas, {{0, 300, 0x070404},   {1, 300, 0x070404},   {7, 300, 0x090606},
                        {91, 300, 0x211E1E},  {92, 300, 0x211E1E},  {959, 300, 0x070404},
                        {867, 300, 0x211E1E}, {0, 0, 0x070404},     {90, 1, 0x1F1C1C},
                        {91, 1, 0x211E1E},    {868, 599, 0x211E1E}, {869, 599, 0x1F1C1C},
                        {200, 382, 0x2E2422}, {200, 402, 0x2E2422}, {200, 430, 0x2E2422},
                        {200, 465, 0x2E2422}, {200, 505, 0x2E2422}, {200, 550, 0x2E2422},
                        {200, 597, 0x1E1A19}, {300, 377, 0x120E0D}, {310, 105, 0x1F1714}},
               0);
}

// The pan is truncated: below 10/3 pixels of view offset the wall does not move. Nothing but
// the horizontal offset and the level moves the backdrop.
TEST_F(BackdropTest, OnlyTheTruncatedPanMovesTheRoom) {
  for (ScreenState level : {Level1, Level2}) {
    const Canvas still = draw(level, 0);
    EXPECT_EQ(countDifferences(still, draw(level, 3.3), kWholeCanvas), 0) << level;
    EXPECT_EQ(countDifferences(still, draw(level, -3.3), kWholeCanvas), 0) << level;
    EXPECT_GT(countDifferences(still, draw(level, 3.4), kWholeCanvas), 0) << level;

    game.viewOffset.y = 150;
    game.flashlight = 1;
    game.animClock = 12.3;
    game.loopClock = 0.2;
    game.shakeTimer = 0.3;
    game.hurtFlashTimer = 0.1;
    EXPECT_EQ(countDifferences(still, draw(level, 0), kWholeCanvas), 0) << level;
    initGameState();
  }
}

}  // namespace
