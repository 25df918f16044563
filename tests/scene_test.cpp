// The level scene layer: darkness and light, Z19's lighting, eyes, saw and hit ring, VOK's halo,
// the cover as it wears and breaks, and the ducking close-up.
#include "render/scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/game.h"
#include "raster/shapes.h"

namespace {

constexpr ColorRef kBackdrop = 0xFFFFFF;  // stands in for the room behind the scene
constexpr ColorRef kDarkness = 0x060302;

Canvas backdropCanvas() {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  rasterFillRect(canvas, 0, 0, kCanvasWidth, kCanvasHeight, kBackdrop);
  return canvas;
}

bool canvasHas(const Canvas& canvas, ColorRef color) {
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (colorRefAt(canvas, x, y) == color) return true;
    }
  }
  return false;
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = GameState{};
    game.loopClock = 1.0;  // eyes dark unless a test wants them
  }
};

using Level1SceneTest = SceneTest;
using Level2SceneTest = SceneTest;

TEST_F(Level1SceneTest, WithoutTheFlashlightEveryPixelIsDark) {
  game.st = Level1;
  game.viewOffset = {-260, 160};
  Canvas canvas = backdropCanvas();
  drawLevel1Scene(canvas);
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x)
      ASSERT_EQ(colorRefAt(canvas, x, y), kDarkness) << x << "," << y;
  }
}

// The light is an ellipse of half-axes 260 by 200 around (480 + 0.35 * viewOffset.x, 288).
TEST_F(Level1SceneTest, FlashlightLightsAnEllipseThatFollowsThePanAtAThirdOfItsAmount) {
  game.st = Level1;
  game.flashlight = 1;
  game.mx = 2000;  // Z19 far outside the light
  const struct {
    double pan;
    int x, y;
    bool lit;
  } cases[] = {
      // Row 288 lies in the widest band: dark up to column 220 and from column 740.
      {0, 480, 288, true},
      {0, 220, 288, false},
      {0, 221, 288, true},
      {0, 739, 288, true},
      {0, 740, 288, false},
      // The top and bottom lit bands are rows 90..92 and 486..488.
      {0, 480, 89, false},
      {0, 480, 90, true},
      {0, 480, 488, true},
      {0, 480, 489, false},
      {0, 0, 0, false},
      {0, 959, 599, false},
      {200, 550, 288, true},
      {200, 800, 288, true},
      {200, 280, 288, false},
      {-260, 389, 288, true},
      {-260, 660, 288, false},
  };
  for (const auto& c : cases) {
    game.viewOffset = {c.pan, 0};
    Canvas canvas = backdropCanvas();
    drawLevel1Scene(canvas);
    EXPECT_EQ(colorRefAt(canvas, c.x, c.y), c.lit ? kBackdrop : kDarkness)
        << "pan " << c.pan << " at " << c.x << "," << c.y;
  }
}

// Lit eyes are 0x3C3CFF over the picture, unlit ones 0x3030FF in the dark; the limit of the
// light at Z19's height lies at |Cx - Lx| = 260 * sqrt(0.9964), about 259.53.
// The room is drawn only within the light's box, so the darkness must cover every pixel outside
// it: along the whole pan, high and low, and with the light off (an empty box).
TEST_F(Level1SceneTest, DarknessCoversEverythingOutsideTheLightBox) {
  game.st = Level1;
  game.mx = 2000;  // Z19 far outside the light
  for (int flashlight : {1, 0}) {
    for (double pan : {-260.0, -131.0, 0.0, 77.5, 260.0}) {
      game.flashlight = flashlight;
      game.viewOffset = {pan, pan / 2};
      const PixelBox box = lightBox();
      Canvas canvas = backdropCanvas();
      drawLevel1Scene(canvas);
      int bare = 0;
      for (int y = 0; y < kCanvasHeight; ++y) {
        for (int x = 0; x < kCanvasWidth; ++x) {
          if (colorRefAt(canvas, x, y) != kBackdrop) continue;
          ++bare;
          ASSERT_TRUE(x >= box.left && x < box.right && y >= box.top && y < box.bottom)
              << "pan " << pan << ": " << x << "," << y << " lies outside the light box";
        }
      }
      EXPECT_EQ(bare > 0, flashlight == 1) << pan;
      const bool boxEmpty = box.left >= box.right || box.top >= box.bottom;
      EXPECT_EQ(boxEmpty, flashlight == 0) << pan;
    }
  }
}

TEST_F(Level1SceneTest, StalkerIsLitUpTo259PixelsFromTheLightButNot260) {
  game.st = Level1;
  game.flashlight = 1;
  game.loopClock = 0.2;
  const struct {
    double mx;  // Cx - Lx = 0.625 * mx with no pan and no wind-up
    bool lit;
  } cases[] = {{0, true},       {414.4, true}, {-414.4, true},
               {415.68, false}, {416, false},  {-416, false}};
  for (const auto& c : cases) {
    game.mx = c.mx;
    Canvas canvas = backdropCanvas();
    drawLevel1Scene(canvas);
    EXPECT_EQ(canvasHas(canvas, 0x3C3CFF), c.lit) << "mx " << c.mx;
    EXPECT_EQ(canvasHas(canvas, 0x3030FF), !c.lit) << "mx " << c.mx;
  }
}

TEST_F(Level1SceneTest, EyesGlowOnlyForTheFirst055SecondsOfTheLoop) {
  game.st = Level1;
  const struct {
    int flashlight;
    double loopClock;
    ColorRef eyes;
    bool shown;
  } cases[] = {{0, 0.0, 0x3030FF, true},
               {0, 0.54, 0x3030FF, true},
               {0, 0.55, 0x3030FF, false},
               {1, 0.54, 0x3C3CFF, true},
               {1, 0.55, 0x3C3CFF, false}};
  for (const auto& c : cases) {
    game.flashlight = c.flashlight;
    game.loopClock = c.loopClock;
    Canvas canvas = backdropCanvas();
    drawLevel1Scene(canvas);
    EXPECT_EQ(canvasHas(canvas, c.eyes), c.shown) << c.flashlight << " " << c.loopClock;
  }
}

// Eye boxes of drawEyePair for the rectangle the standing picture is drawn in.
TEST_F(Level1SceneTest, UnlitEyesSitWhereThePictureHasThem) {
  game.st = Level1;
  game.loopClock = 0;
  game.mx = 160;  // Cx = 580; animClock 0: Cy = 300, W = 190, H = 238, corner (485, 181)
  Canvas canvas = backdropCanvas();
  drawLevel1Scene(canvas);
  // Left eye box: x 485 + 79 .. 485 + 91, y 181 + 61 .. 181 + 71.
  EXPECT_EQ(colorRefAt(canvas, 570, 247), 0x3030FF);
  EXPECT_EQ(colorRefAt(canvas, 590, 247), 0x3030FF);
  EXPECT_EQ(colorRefAt(canvas, 580, 247), kDarkness);  // between the eyes
}

// Z19 at the centre, animClock 0: picture (385, 181) 190 by 238; knocked down it is drawn 107
// high from row 311, and its eyes (rows 242..251 standing) go down with it to rows 338..342.
TEST_F(Level1SceneTest, KnockedDownStalkerLiesSquashedWithItsEyes) {
  game.st = Level1;
  game.flashlight = 1;
  game.loopClock = 0.2;
  const struct {
    double downTimer;
    int eyeRow, emptyRow;
  } cases[] = {{0, 247, 340}, {1.5, 340, 247}};
  for (const auto& c : cases) {
    game.stalkerDownTimer = c.downTimer;
    Canvas canvas = backdropCanvas();
    drawLevel1Scene(canvas);
    EXPECT_EQ(colorRefAt(canvas, 470, c.eyeRow), 0x3C3CFF) << c.downTimer;
    EXPECT_NE(colorRefAt(canvas, 470, c.emptyRow), 0x3C3CFF) << c.downTimer;
  }
}

TEST_F(Level1SceneTest, HitRingShowsInTheDarkToo) {
  game.st = Level1;
  game.hitMarkerTimer = 0.1;
  game.mx = -160;  // Cx = 380, Cy = 300
  Canvas canvas = backdropCanvas();
  drawLevel1Scene(canvas);
  EXPECT_EQ(colorRefAt(canvas, 380, 300 + 115), 0x2A2AFF);
  EXPECT_EQ(colorRefAt(canvas, 380 - 115, 300), 0x2A2AFF);
  EXPECT_EQ(colorRefAt(canvas, 380, 300 + 125), kDarkness);
  game.hitMarkerTimer = 0;
  canvas = backdropCanvas();
  drawLevel1Scene(canvas);
  EXPECT_FALSE(canvasHas(canvas, 0x2A2AFF));
}

// With animClock 0 and no pan: Cx = 480 + k * mx, Cy = 300; the saw's pivot and radii follow.
struct SawState {
  double windupTimer;
  double lungeTimer;
};

// The tip of tooth n for Z19 at mx = 0, animClock 0, runClock 0.
Point toothPoint(const SawState& s, int n) {
  double pw = s.windupTimer > 0 ? 1 - s.windupTimer / 0.55 : 0;
  double q = s.lungeTimer > 0 ? std::fmin(s.lungeTimer / 0.3, 1) : 0;
  double p = q > 0 ? q : pw;
  double grow = 1 + 0.1 * pw + 0.16 * q;
  int w = static_cast<int>(190 * grow);
  int h = static_cast<int>(238 * grow);
  double ax = 480 - 12 * pw + 0.34 * w;
  double ay = 300 + (-30 * pw + 26 * q) - 0.12 * h;
  double r = (0.1 * p + 0.52) * w + 14;
  double a = n / 12.0 * 1.7 - 1.15;
  return {static_cast<int>(ax + r * std::cos(a)), static_cast<int>(ay + r * std::sin(a))};
}

TEST_F(Level1SceneTest, SawTeethGrowWithTheWindupAndAllShowInTheLunge) {
  game.st = Level1;
  game.flashlight = 1;
  const struct {
    SawState state;
    int lastTooth;  // -1: no saw at all
  } cases[] = {{{0.55, 0}, -1}, {{0.275, 0}, 6}, {{0.0, 0.15}, 10}, {{0.0, 0.3}, 10}};
  for (const auto& c : cases) {
    game.windupTimer = c.state.windupTimer;
    game.lungeTimer = c.state.lungeTimer;
    Canvas canvas = backdropCanvas();
    drawLevel1Scene(canvas);
    EXPECT_EQ(canvasHas(canvas, 0x328AFF), c.lastTooth >= 0)
        << "streaks, windup " << c.state.windupTimer;
    for (int n = 0; n <= 10; n += 2) {
      Point b = toothPoint(c.state, n);
      EXPECT_EQ(colorRefAt(canvas, b.x, b.y) == 0xE6DAD6, n <= c.lastTooth)
          << "tooth " << n << ", windup " << c.state.windupTimer << " lunge " << c.state.lungeTimer;
    }
  }
}

TEST_F(Level2SceneTest, HaloShowsTheAimAndTheHitRingLiesOverIt) {
  game.st = Level2;
  game.cover = 20;
  const struct {
    int aiming;
    double hitMarker;
    ColorRef atRadius90, atRadius105;
  } cases[] = {{0, 0, 0x100C3C, kBackdrop},
               {1, 0, 0x141478, kBackdrop},
               {1, 0.1, 0x2A2AFF, 0x2A2AFF},
               {0, 0.1, 0x2A2AFF, 0x2A2AFF}};
  for (const auto& c : cases) {
    game.gunmanAiming = c.aiming;
    game.hitMarkerTimer = c.hitMarker;
    Canvas canvas = backdropCanvas();
    drawLevel2Scene(canvas);
    EXPECT_EQ(colorRefAt(canvas, 480, 300 - 90), c.atRadius90) << c.aiming << " " << c.hitMarker;
    EXPECT_EQ(colorRefAt(canvas, 480, 300 - 105), c.atRadius105) << c.aiming << " " << c.hitMarker;
  }
}

// The first wall row in column 210: the left wall's top edge lies 4 rows below top there, and
// its 3-pixel outline reaches one row higher.
int firstWallRow(const Canvas& canvas) {
  for (int y = 0; y < kCanvasHeight; ++y) {
    if (colorRefAt(canvas, 210, y) != kBackdrop) return y;
  }
  return -1;
}

TEST_F(Level2SceneTest, CoverSinksAndCracksAsItLosesPoints) {
  game.st = Level2;
  game.mx = 2000;  // VOK out of the picture
  const struct {
    int cover;
    int top;
    int cracks;
  } cases[] = {{20, 408, 0}, {19, 410, 1}, {10, 423, 10}, {1, 437, 19}};
  for (const auto& c : cases) {
    game.cover = c.cover;
    Canvas canvas = backdropCanvas();
    drawLevel2Scene(canvas);
    int edge = firstWallRow(canvas);
    EXPECT_EQ(edge, c.top + 3) << "cover " << c.cover;
    EXPECT_EQ(colorRefAt(canvas, 210, c.top + 10), 0x625858) << "cover " << c.cover;
    // Crack k bends at (x + 134, top + 44 + m), x = 71k (or 71k - 700 from k = 10); only the
    // columns 120..134 wholly on the left wall (90..340) or the right one (630..880) show one.
    for (int k = 0; k < 20; ++k) {
      const int left = (k < 10 ? 71 * k : 71 * k - 700) + 120;
      const bool onAWall = (left >= 90 && left + 14 <= 340) || (left >= 630 && left + 14 <= 880);
      const int y = c.top + 44 + (29 * k) % 60;
      EXPECT_EQ(colorRefAt(canvas, left + 14, y) == 0x302828, k < c.cracks && onAWall)
          << "cover " << c.cover << " crack " << k;
    }
  }
}

// Between the walls lies only what is behind them: no crack hangs in the air there, however
// worn the cover.
TEST_F(Level2SceneTest, NoCrackFloatsBetweenTheWalls) {
  game.st = Level2;
  game.mx = 2000;  // VOK out of the picture
  for (int cover = 0; cover < 20; ++cover) {
    game.cover = cover;
    Canvas canvas = backdropCanvas();
    drawLevel2Scene(canvas);
    for (int y = 380; y < kCanvasHeight; ++y) {
      for (int x = 343; x < 628; ++x) {
        ASSERT_EQ(colorRefAt(canvas, x, y), kBackdrop)
            << "cover " << cover << " at " << x << ", " << y;
      }
    }
  }
}

TEST_F(Level2SceneTest, RubbleReplacesTheWallsOnceTheCoverIsShotAway) {
  game.st = Level2;
  game.mx = 2000;
  game.cover = 0;
  game.coverDestroyed = 1;
  Canvas canvas = backdropCanvas();
  drawLevel2Scene(canvas);
  EXPECT_FALSE(canvasHas(canvas, 0x625858));
  EXPECT_FALSE(canvasHas(canvas, 0x443A3A));
  // Chunk 0 around (124, 383) and chunk 13 (X = 341, Y = 59, e = 5) around (467, 445).
  EXPECT_EQ(colorRefAt(canvas, 124, 383), 0x584E4E);
  EXPECT_EQ(colorRefAt(canvas, 467, 445), 0x584E4E);
}

TEST_F(Level2SceneTest, DuckingShowsOnlyTheBarricadeCloseUp) {
  game.st = Level2;
  game.dodgeTimer = 0.3;
  game.hitMarkerTimer = 0.1;
  game.gunmanAiming = 1;
  game.cover = 20;
  Canvas canvas = backdropCanvas();
  drawLevel2Scene(canvas);
  EXPECT_FALSE(canvasHas(canvas, 0x2A2AFF));
  EXPECT_FALSE(canvasHas(canvas, 0x141478));
  EXPECT_FALSE(canvasHas(canvas, 0x625858));
  EXPECT_EQ(colorRefAt(canvas, 480, 100), kBackdrop);
  EXPECT_EQ(colorRefAt(canvas, 480, 240), 0x7C7070);  // top edge
  EXPECT_EQ(colorRefAt(canvas, 200, 450), 0x5E5454);  // face
  EXPECT_EQ(colorRefAt(canvas, 480, 595), 0x5E5454);
}

}  // namespace
