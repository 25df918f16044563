// The weapon view and the threat border: the gun's rectangle from hip to sights, the lamp and
// what moves it, the shake's random draws, the reticle, the dodge pose and the red bands.
#include "render/weapon_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/game.h"
#include "raster/shapes.h"
#include "render/sprites.h"

namespace {

constexpr ColorRef kBackground = 0x204020;
constexpr ColorRef kLamp = 0xA0ECFF;
constexpr ColorRef kReticleLight = 0xCDF0F0;

Canvas blankCanvas() {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  rasterFillRect(canvas, 0, 0, kCanvasWidth, kCanvasHeight, kBackground);
  return canvas;
}

// The top-left pixel of everything drawn in the colour, or (-1, -1) when there is none.
Point topLeftOf(const Canvas& canvas, ColorRef color) {
  Point corner{-1, -1};
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (colorRefAt(canvas, x, y) != color) continue;
      if (corner.x < 0 || x < corner.x) corner.x = x;
      if (corner.y < 0) corner.y = y;
    }
  }
  return corner;
}

class WeaponViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game = GameState{};
    game.st = Level1;
  }
};

TEST_F(WeaponViewTest, GunRectangleRunsFromHipToRaisedSights) {
  const struct {
    double aimBlend;
    PixelRect expected;
  } cases[] = {{0, {430, 265, 520, 325}},
               {0.45, {306, 186, 557, 348}},
               {0.5, {294, 178, 561, 351}},
               {1, {178, 103, 603, 377}}};
  for (const auto& c : cases) {
    PixelRect gun = gunPlacement(c.aimBlend);
    EXPECT_EQ(gun.x, c.expected.x) << c.aimBlend;
    EXPECT_EQ(gun.y, c.expected.y) << c.aimBlend;
    EXPECT_EQ(gun.width, c.expected.width) << c.aimBlend;
    EXPECT_EQ(gun.height, c.expected.height) << c.aimBlend;
  }
}

// The lamp sits at a fixed fraction of the gun picture, so it shows where the gun was drawn.
TEST_F(WeaponViewTest, GunLampFollowsTheGunThroughRecoilAndPump) {
  game.flashlight = 1;
  const struct {
    double aimBlend, recoilTimer, pumpTimer;
    Point lamp;
  } cases[] = {
      {0, 0, 0, {586, 336}},       // hip: 430 + 156, 265 + 71
      {0.45, 0, 0, {473, 262}},    // still hip at 0.45: 306 + 167, 186 + 76
      {1, 0, 0, {407, 321}},       // raised: 178 + 229, 103 + 218
      {0, 0.15, 0, {594, 346}},    // half the recoil: right 8, down 10
      {0, 0.15, 0.2, {584, 346}},  // and the pump: left 10
  };
  for (const auto& c : cases) {
    game.aimBlend = c.aimBlend;
    game.recoilTimer = c.recoilTimer;
    game.pumpTimer = c.pumpTimer;
    Canvas canvas = blankCanvas();
    drawWeaponView(canvas);
    Point lamp = topLeftOf(canvas, kLamp);
    EXPECT_EQ(lamp.x, c.lamp.x) << c.aimBlend << " " << c.recoilTimer << " " << c.pumpTimer;
    EXPECT_EQ(lamp.y, c.lamp.y) << c.aimBlend << " " << c.recoilTimer << " " << c.pumpTimer;
  }
}

TEST_F(WeaponViewTest, GunLampOnlyOnLevelOneWithTheFlashlightOn) {
  const struct {
    ScreenState st;
    int flashlight;
    bool lamp;
  } cases[] = {{Level1, 1, true}, {Level1, 0, false}, {Level2, 1, false}, {Level2, 0, false}};
  for (const auto& c : cases) {
    game.st = c.st;
    game.flashlight = c.flashlight;
    Canvas canvas = blankCanvas();
    drawWeaponView(canvas);
    EXPECT_EQ(topLeftOf(canvas, kLamp).x >= 0, c.lamp) << c.st << " " << c.flashlight;
  }
}

// Two draws, sx then sy, only while the screen shakes and no dodge step runs.
TEST_F(WeaponViewTest, ShakeDrawsXThenYFromTheSharedRandomSource) {
  game.flashlight = 1;
  const struct {
    double shakeTimer, dodgeTimer;
    int draws;
  } cases[] = {{0.5, 0, 2}, {0.16, 0, 2}, {0, 0, 0}, {0.5, 0.3, 0}};
  for (const auto& c : cases) {
    constexpr uint32_t kSeed = 20240611;
    seedRandom(kSeed);
    int first = randomInt();
    int second = randomInt();
    int third = randomInt();
    seedRandom(kSeed);
    game.shakeTimer = c.shakeTimer;
    game.dodgeTimer = c.dodgeTimer;
    Canvas canvas = blankCanvas();
    drawWeaponView(canvas);
    EXPECT_EQ(randomInt(), c.draws == 2 ? third : first) << "shake " << c.shakeTimer;
    if (c.dodgeTimer > 0) continue;
    Point lamp = topLeftOf(canvas, kLamp);
    int jx = c.draws ? static_cast<int>(c.shakeTimer * (first % 100 / 100.0 - 0.5) * 26) : 0;
    int jy = c.draws ? static_cast<int>(c.shakeTimer * (second % 100 / 100.0 - 0.5) * 26) : 0;
    EXPECT_EQ(lamp.x, 586 + jx) << "shake " << c.shakeTimer;
    EXPECT_EQ(lamp.y, 336 + jy) << "shake " << c.shakeTimer;
  }
}

TEST_F(WeaponViewTest, ReticleShowsOnlyWhileTheGunIsRaisedAndNoDodgeRuns) {
  const struct {
    double aimBlend, dodgeTimer;
    bool reticle;
  } cases[] = {{0, 0, false}, {0.45, 0, false}, {0.5, 0, true}, {1, 0, true}, {1, 0.2, false}};
  for (const auto& c : cases) {
    game.aimBlend = c.aimBlend;
    game.dodgeTimer = c.dodgeTimer;
    Canvas canvas = blankCanvas();
    drawWeaponView(canvas);
    EXPECT_EQ(colorRefAt(canvas, 508, 300) == kReticleLight, c.reticle) << c.aimBlend;  // ring
    EXPECT_EQ(colorRefAt(canvas, 480, 272) == kReticleLight, c.reticle) << c.aimBlend;
    EXPECT_EQ(colorRefAt(canvas, 480, 300) == kReticleLight, c.reticle) << c.aimBlend;  // dot
    EXPECT_EQ(colorRefAt(canvas, 506, 300) == 0x181110, c.reticle) << c.aimBlend;       // dark rim
  }
}

TEST_F(WeaponViewTest, DodgePoseReplacesTheGun) {
  game.flashlight = 1;
  game.aimBlend = 1;
  game.muzzleFlashTimer = 0.14;
  game.reloading = 1;
  game.dodgeTimer = 0.2;
  Canvas canvas = blankCanvas();
  drawWeaponView(canvas);
  EXPECT_EQ(colorRefAt(canvas, 390, 470), 0x3C2E2A);  // left fist
  EXPECT_EQ(colorRefAt(canvas, 570, 530), 0x3C2E2A);  // right fist
  EXPECT_EQ(colorRefAt(canvas, 390, 478), 0x78625A);  // first knuckle line
  EXPECT_EQ(topLeftOf(canvas, kLamp).x, -1);
  EXPECT_EQ(topLeftOf(canvas, 0x105AFF).x, -1);  // no muzzle flash
  EXPECT_EQ(topLeftOf(canvas, 0x4AD2FF).x, -1);  // no shell
}

TEST_F(WeaponViewTest, MuzzleFlashAndShellAreDrawnOnTheGun) {
  game.aimBlend = 1;
  game.muzzleFlashTimer = 0.14;
  game.reloading = 1;
  Canvas canvas = blankCanvas();
  drawWeaponView(canvas);
  // Raised gun (178, 103, 603, 377): flash core radius 20 around the muzzle at (178 + 301,
  // 103 + 240).
  EXPECT_EQ(colorRefAt(canvas, 479, 343), 0x105AFF);
  EXPECT_EQ(colorRefAt(canvas, 479, 343 + 27), 0x3AB0FF);
  EXPECT_EQ(colorRefAt(canvas, 479, 343 + 45), 0xA0F2FF);
  // Shell resting in the loading port at (178 + 330, 103 + 351), 12 by 22, with a 2-pixel rim.
  EXPECT_EQ(colorRefAt(canvas, 508, 454), 0x4AD2FF);
  EXPECT_EQ(colorRefAt(canvas, 508, 454 - 11), 0x1E6E96);
}

// The centre of everything drawn in the colour: the middle of its bounding box.
Point centreOf(const Canvas& canvas, ColorRef color) {
  int left = canvas.width, top = canvas.height, right = -1, bottom = -1;
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (colorRefAt(canvas, x, y) != color) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return right < 0 ? Point{-1, -1} : Point{(left + right) / 2, (top + bottom) / 2};
}

// The flash bursts from the muzzle, the lamp shines from its ring and the shell rests in its
// port: each centre lies on the gun picture itself (drawn without them), in both poses and at
// every aim blend, never in the air beside it.
TEST_F(WeaponViewTest, FlashLampAndShellSitOnTheGunPicture) {
  decodeAllSprites();
  const struct {
    const char* what;
    ColorRef color;
    void (*show)();
  } parts[] = {
      {"flash", 0x105AFF, [] { game.muzzleFlashTimer = 0.14; }},
      {"lamp", kLamp, [] { game.flashlight = 1; }},
      {"shell", 0x4AD2FF, [] { game.reloading = 1; }},
  };
  for (const double blend : {0.0, 0.3, 0.45, 0.46, 0.6, 0.8, 1.0}) {
    for (const auto& part : parts) {
      SCOPED_TRACE(testing::Message() << part.what << " at aim blend " << blend);
      game = GameState{};
      game.st = Level1;
      game.aimBlend = blend;
      Canvas gunAlone = blankCanvas();
      drawWeaponView(gunAlone);
      part.show();
      Canvas withPart = blankCanvas();
      drawWeaponView(withPart);
      const Point centre = centreOf(withPart, part.color);
      ASSERT_GE(centre.x, 0);
      EXPECT_NE(colorRefAt(gunAlone, centre.x, centre.y), kBackground)
          << "centre " << centre.x << ", " << centre.y;
    }
  }
}

// From the shot to its end the raised gun's flash leaves the middle of the reticle clear, so the
// enemy under it stays in view.
TEST_F(WeaponViewTest, TheFlashOfARaisedShotLeavesTheReticlesMiddleClear) {
  constexpr int kClearRadius = 10;
  for (double t = 0; t < kMuzzleFlashTime; t += 0.01) {
    game = GameState{};
    game.st = Level2;
    game.aimBlend = 1;
    game.muzzleFlashTimer = kMuzzleFlashTime - t;
    game.recoilTimer = kRecoilTime - t;
    game.pumpTimer = 0.45 - t;
    Canvas canvas = blankCanvas();
    drawWeaponView(canvas);
    for (int y = 300 - kClearRadius; y <= 300 + kClearRadius; ++y) {
      for (int x = 480 - kClearRadius; x <= 480 + kClearRadius; ++x) {
        const ColorRef at = colorRefAt(canvas, x, y);
        ASSERT_TRUE(at != 0xA0F2FF && at != 0x3AB0FF && at != 0x105AFF)
            << t << " s after the shot, at " << x << ", " << y;
      }
    }
  }
}

TEST_F(WeaponViewTest, ThreatBorderWidthAndColourFollowTheThreat) {
  const struct {
    ScreenState st;
    double windupTimer;
    int gunmanAiming;
    double rt;
    int width;  // -1: no border
    ColorRef color;
  } cases[] = {
      {Level1, 0.55, 0, 0, 10, 0x1010E6}, {Level1, 0.275, 0, 0, 25, 0x1010E6},
      {Level2, 0, 1, 1.5, 18, 0x0C0CAF},  {Level2, 0, 1, 3.0, 5, 0x0C0C78},
      {Level2, 0, 1, 0.0, 32, 0x0C0CE6},  {Level2, 0, 1, -0.2, 32, 0x0C0CE6},
      {Level2, 0, 1, 3.5, 5, 0x0C0C78},   {Level2, 0.3, 0, 1.5, -1, 0},
      {Level1, 0, 1, 1.5, -1, 0},         {Level1, 0, 0, 0, -1, 0},
  };
  for (const auto& c : cases) {
    game.st = c.st;
    game.windupTimer = c.windupTimer;
    game.gunmanAiming = c.gunmanAiming;
    game.rt = c.rt;
    Canvas canvas = blankCanvas();
    drawThreatBorder(canvas);
    if (c.width < 0) {
      EXPECT_EQ(colorRefAt(canvas, 0, 300), kBackground) << c.st;
      continue;
    }
    int d = c.width;
    // A solid band of width d covers columns 0..d and 960-d..959.
    EXPECT_EQ(colorRefAt(canvas, d, 300), c.color) << c.st << " " << c.windupTimer << " " << c.rt;
    EXPECT_EQ(colorRefAt(canvas, d + 1, 300), kBackground) << c.st << " " << c.windupTimer;
    EXPECT_EQ(colorRefAt(canvas, 959 - d, 300), kBackground) << c.st << " " << c.windupTimer;
    EXPECT_EQ(colorRefAt(canvas, 960 - d, 300), c.color) << c.st << " " << c.windupTimer;
    EXPECT_EQ(colorRefAt(canvas, 480, d - 1), c.color) << c.st << " " << c.windupTimer;
    EXPECT_EQ(colorRefAt(canvas, 480, 601 - d), c.color) << c.st << " " << c.windupTimer;
    // Z19's border has dark inner strips over the bands' inner rows, 8 rows deep; VOK's none.
    bool strips = c.st == Level1;
    EXPECT_EQ(colorRefAt(canvas, 480, d), strips ? 0x000078 : c.color) << c.st;
    EXPECT_EQ(colorRefAt(canvas, 480, d + 7), strips ? 0x000078 : kBackground) << c.st;
    EXPECT_EQ(colorRefAt(canvas, 480, d + 8), kBackground) << c.st;
    EXPECT_EQ(colorRefAt(canvas, 480, 600 - d), strips ? 0x000078 : c.color) << c.st;
    EXPECT_EQ(colorRefAt(canvas, 480, 593 - d), strips ? 0x000078 : kBackground) << c.st;
    EXPECT_EQ(colorRefAt(canvas, 480, 592 - d), kBackground) << c.st;
  }
}

}  // namespace
