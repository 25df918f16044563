// renderFrame: the screen that st names, and the jump-scare blackout of the level screens.
#include "render/render_frame.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "screen_pixels.h"

namespace {

constexpr ColorRef kSentinel = 0xFF00FF;  // a colour no screen uses

class RenderFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { initGameState(); }

  Canvas render(ScreenState screen, double scareTimer) {
    game.st = screen;
    game.scareTimer = scareTimer;
    seedRandom(99);
    Canvas canvas = canvasFilledWith(kSentinel);
    renderFrame(canvas);
    return canvas;
  }
};

TEST_F(RenderFrameTest, EachScreenStartsFromItsOwnBackground) {
  const struct {
    ScreenState screen;
    ColorRef background;
  } cases[] = {{Title, 0x1D1A1A},
               {Dead, 0x02021A},
               {Settings, 0x0E0908},
               {LevelCleared, 0x0D0908},
               {Ending, 0x0A0C08}};
  for (const auto& c : cases) {
    const Canvas canvas = render(c.screen, 0);
    EXPECT_EQ(countColor(canvas, kWholeCanvas, kSentinel), 0) << c.screen;
    EXPECT_GT(countColor(canvas, kWholeCanvas, c.background), 100000) << c.screen;
  }
}

// A level frame stays black for the whole blackout, whatever else the state holds.
TEST_F(RenderFrameTest, BlackoutCoversLevelFramesEntirely) {
  game.cheatMode = true;
  game.messageTimer = 2;
  game.hearts = 1;
  game.hurtFlashTimer = 0.1;
  for (ScreenState level : {Level1, Level2}) {
    for (double scare : {0.91, 0.5, 0.0001}) {
      const Canvas canvas = render(level, scare);
      EXPECT_EQ(countColor(canvas, kWholeCanvas, 0x000000), kCanvasWidth * kCanvasHeight)
          << "level " << level << " scare " << scare;
    }
    EXPECT_LT(countColor(render(level, 0), kWholeCanvas, 0x000000), 100000) << level;
  }
}

// A level that ends during the blackout must not leave the next screen black until a reset.
TEST_F(RenderFrameTest, BlackoutLeavesTheOtherScreensAlone) {
  for (ScreenState screen : {Title, Dead, Settings, LevelCleared, Ending}) {
    EXPECT_EQ(countDifferences(render(screen, 0.5), render(screen, 0), kWholeCanvas), 0) << screen;
  }
}

}  // namespace
