// The level frame: its layers stack in order, the red borders over everything but the cheat
// lines and the face, and the face covering the whole frame while a jump scare warns.
#include "render/level_frame.h"

#include <gtest/gtest.h>

#include "game/game.h"
#include "render/sprites.h"

namespace {

// Each test starts from a fresh GameState with full hearts and ammo, so a timer or screen set by
// one test can't leak into the next. Sprites are decoded once for the whole suite, before any
// frame is drawn.
class LevelFrameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { decodeAllSprites(); }
  void SetUp() override {
    game = GameState{};
    game.hearts = 3;
    game.ammo = 10;
    game.cover = 20;
    game.gunmanHp = 30;
    game.stalkerHp = 10;
    game.loopClock = 1.0;
  }
};

// Draws the global game as it stands onto a new canvas, so set the fields first; nothing carries
// over from an earlier frame.
Canvas frame() {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  drawLevelFrame(canvas);
  return canvas;
}

// One pixel and its expected colour as 0xBBGGRR: 0x00008A is a dark red.
struct Probe {
  int x, y;
  ColorRef color;
};

TEST_F(LevelFrameTest, LayersStackFromBackdropToBorders) {
  // Where layers overlap, one pixel tells which is on top. With one heart and a hurt flash, x = 3
  // shows the low health colour 0x00007A while x = 8 shows the flash's 0x00008A, so the low health
  // border is the narrower and lies above. With playerDead set, x = 3 turns to 0x00008A.
  const struct {
    const char* what;
    ScreenState st;
    double aimBlend, windupTimer, hurtFlashTimer, dodgeTimer;
    int hearts, playerDead;
    Probe probe;
  } cases[] = {
      {"darkness over the room", Level1, 0, 0, 0, 0, 3, 0, {200, 300, 0x060302}},
      {"reticle over the darkness", Level1, 1, 0, 0, 0, 3, 0, {508, 300, 0xCDF0F0}},
      {"threat border over the darkness", Level1, 0, 0.3, 0, 0, 3, 0, {20, 300, 0x1010E6}},
      {"low health over the threat border", Level1, 0, 0.3, 0, 0, 1, 0, {3, 300, 0x00007A}},
      {"threat border inside the low health", Level1, 0, 0.3, 0, 0, 1, 0, {20, 300, 0x1010E6}},
      {"low health over the hurt flash", Level1, 0, 0, 0.2, 0, 1, 0, {3, 300, 0x00007A}},
      {"hurt flash inside the low health", Level1, 0, 0, 0.2, 0, 1, 0, {8, 300, 0x00008A}},
      {"hurt flash alone once dead", Level1, 0, 0, 0.2, 0, 1, 1, {3, 300, 0x00008A}},
      {"hurt flash on level 2", Level2, 0, 0, 0.2, 0, 3, 0, {955, 300, 0x00008A}},
      {"dodge pose over the barricade", Level2, 1, 0, 0, 0.3, 3, 0, {390, 470, 0x3C2E2A}},
      {"barricade while ducking", Level2, 1, 0, 0, 0.3, 3, 0, {200, 450, 0x5E5454}},
  };
  // Each case assigns all the fields in the table, so the order of the rows doesn't matter.
  for (const auto& c : cases) {
    game.st = c.st;
    game.aimBlend = c.aimBlend;
    game.windupTimer = c.windupTimer;
    game.hurtFlashTimer = c.hurtFlashTimer;
    game.dodgeTimer = c.dodgeTimer;
    game.hearts = c.hearts;
    game.playerDead = c.playerDead;
    Canvas canvas = frame();
    EXPECT_EQ(colorRefAt(canvas, c.probe.x, c.probe.y), c.probe.color) << c.what;
  }
}

TEST_F(LevelFrameTest, NoRedBordersWithHealthLeftAndNoHurt) {
  for (ScreenState st : {Level1, Level2}) {
    game.st = st;
    // Two hearts must already be enough to keep the low health border away; the table above shows
    // it at one.
    game.hearts = 2;
    Canvas canvas = frame();
    for (int y = 50; y < kCanvasHeight; y += 50) {
      EXPECT_NE(colorRefAt(canvas, 3, y), 0x00007A) << st << " row " << y;
      EXPECT_NE(colorRefAt(canvas, 3, y), 0x00008A) << st << " row " << y;
    }
  }
}

// The face pictures are opaque, so the frame is exactly the level's face stretched 3 to 1.
TEST_F(LevelFrameTest, JumpScareWarningShowsOnlyTheLevelsFace) {
  for (ScreenState st : {Level1, Level2}) {
    game.st = st;
    // The flashlight, the single heart and cheat mode give the level more to draw, which the face
    // must then hide.
    game.flashlight = 1;
    game.hearts = 1;
    game.cheatMode = true;
    Canvas face = makeCanvas(kCanvasWidth, kCanvasHeight);
    drawSprite(face, sprites[st == Level2 ? GunmanFace : StalkerFace], 0, 0, kCanvasWidth,
               kCanvasHeight);
    game.jump = 0.3;
    EXPECT_TRUE(frame().pixels == face.pixels) << st;
    // The same state without the warning must differ, or the match above would prove nothing.
    game.jump = 0;
    EXPECT_FALSE(frame().pixels == face.pixels) << st;
  }
}

}  // namespace
