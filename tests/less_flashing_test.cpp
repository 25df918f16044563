// Less flashing and no screen shake change only the picture: the scare's face and blackout fade
// in and out, the hurt and muzzle flashes change the canvas half as much, the screen and the gun
// stay still, and the game itself (every field, every random draw) goes on as with the defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/present.h"
#include "game/fields.h"
#include "game/game.h"
#include "game/view_options.h"
#include "render/layer_strength.h"
#include "render/level_frame.h"
#include "render/overlays.h"
#include "render/render_frame.h"
#include "render/scare.h"
#include "render/sprites.h"
#include "tests/screen_pixels.h"
#include "tests/session_support.h"

namespace {

class ViewOptionFrames : public testing::Test {
 protected:
  static void SetUpTestSuite() { decodeAllSprites(); }
  void SetUp() override {
    seedRandom(1);
    initGameState();
    game.st = Level1;
    game.flashlight = 1;
    viewOptions = ViewOptions{};
  }
  void TearDown() override { viewOptions = ViewOptions{}; }
};

Canvas frame(bool lessFlashing) {
  viewOptions.lessFlashing = lessFlashing;
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  renderFrame(canvas);
  viewOptions.lessFlashing = false;
  return canvas;
}

double meanLuminance(const Canvas& canvas) {
  double sum = 0;
  for (const Pixel pixel : canvas.pixels) sum += relativeLuminance(pixel);
  return sum / static_cast<double>(canvas.pixels.size());
}

Canvas blackCanvas() {
  return makeCanvas(kCanvasWidth, kCanvasHeight);
}

// Each moment of the scare against its two ends: the canvas's mean relative luminance lies the
// strength of the fade between the frame without the face (or the blackout) and the frame with
// it, since the layers are mixed in linear light.
TEST_F(ViewOptionFrames, TheScaresFaceAndBlackoutFadeInAndOut) {
  const double step = 1.0 / 60;
  game.jump = 0;
  const Canvas level = frame(false);
  game.jump = kScareWarning / 2;
  const Canvas face = frame(false);
  game.jump = 0;
  game.scareTimer = kScareBlackout - step;
  const Canvas black = frame(false);
  ASSERT_EQ(countDifferences(black, blackCanvas(), kWholeCanvas), 0);
  const double levelLight = meanLuminance(level);
  const double faceLight = meanLuminance(face);
  ASSERT_GT(faceLight - levelLight, 0.05) << "the face must stand out for the test to tell";

  const struct {
    const char* moment;
    double jump, scareTimer;
    double fromLight, toLight, strength;
  } cases[] = {
      {"face, first frame", kScareWarning - step, 0, levelLight, faceLight, step / kScareFadeTime},
      {"face, halfway in", kScareWarning - kScareFadeTime / 2, 0, levelLight, faceLight, 0.5},
      {"face, whole", kScareWarning - kScareFadeTime, 0, levelLight, faceLight, 1},
      {"face, last frame", step, 0, levelLight, faceLight, 1},
      {"blackout, first frame", 0, kScareBlackout - step, faceLight, 0, step / kScareFadeTime},
      {"blackout, face halfway out", 0, kScareBlackout - kScareFadeTime / 2, faceLight, 0, 0.5},
      {"blackout, all black", 0, kScareFadeTime + 0.01, faceLight, 0, 1},
      {"blackout, halfway off", 0, kScareFadeTime / 2, 0, levelLight, 0.5},
      {"blackout, last frame", 0, step, 0, levelLight, 1 - step / kScareFadeTime},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    game.jump = c.jump;
    game.scareTimer = c.scareTimer;
    const double expected = c.fromLight + (c.toLight - c.fromLight) * c.strength;
    EXPECT_NEAR(meanLuminance(frame(true)), expected, 0.003);
  }
  // The face at full strength is the default face to the pixel.
  game.scareTimer = 0;
  game.jump = kScareWarning - kScareFadeTime;
  EXPECT_EQ(countDifferences(frame(true), face, kWholeCanvas), 0);
}

// The flashes' change to the canvas, summed as relative luminance over every pixel, is half the
// default's, and a frame without any flash is the default frame to the pixel.
TEST_F(ViewOptionFrames, HurtAndMuzzleFlashesChangeTheCanvasHalfAsMuch) {
  const Canvas plain = frame(false);
  EXPECT_EQ(countDifferences(frame(true), plain, kWholeCanvas), 0);
  const struct {
    const char* flash;
    double GameState::*timer;
    double seconds;
  } cases[] = {
      {"hurt flash", &GameState::hurtFlashTimer, 0.2},
      {"muzzle flash", &GameState::muzzleFlashTimer, kMuzzleFlashTime},
      {"muzzle flash, fading", &GameState::muzzleFlashTimer, kMuzzleFlashTime / 3},
  };
  const double plainLight = meanLuminance(plain);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flash);
    game.*c.timer = c.seconds;
    const double full = meanLuminance(frame(false)) - plainLight;
    const double soft = meanLuminance(frame(true)) - plainLight;
    game.*c.timer = 0;
    ASSERT_GT(std::abs(full), 1e-4);
    EXPECT_NEAR(soft / full, kSoftFlashStrength, 0.03);
  }
}

// No screen shake: the canvas stays in place and the gun at rest, while the random draws the
// shake takes are taken all the same.
TEST_F(ViewOptionFrames, NoShakeKeepsTheCanvasAndTheGunStillAndTakesTheSameDraws) {
  for (const bool level1 : {true, false}) {
    SCOPED_TRACE(level1 ? "level 1" : "level 2");
    game.st = level1 ? Level1 : Level2;
    const Canvas rest = frame(false);
    game.shakeTimer = 0.4;
    seedRandom(7);
    const Canvas shaken = frame(false);
    const CanvasOffset offset = drawShakeOffset();
    const int nextDraw = randomInt();
    EXPECT_GT(countDifferences(shaken, rest, kWholeCanvas), 0);
    if (level1) {
      EXPECT_TRUE(offset.x != 0 || offset.y != 0);
    }

    viewOptions.noShake = true;
    seedRandom(7);
    const Canvas calm = frame(false);
    const CanvasOffset calmOffset = drawShakeOffset();
    EXPECT_EQ(randomInt(), nextDraw);
    viewOptions.noShake = false;
    EXPECT_EQ(countDifferences(calm, rest, kWholeCanvas), 0);
    EXPECT_EQ(calmOffset.x, 0);
    EXPECT_EQ(calmOffset.y, 0);
    game.shakeTimer = 0;
  }
}

std::vector<std::string> everyField() {
  std::vector<std::string> values;
  for (const GameField& field : gameFields()) values.push_back(formatFieldValue(game, field));
  values.push_back(std::to_string(randomInt()));
  return values;
}

// Both levels' flash scripts (shots, scares, hurt flashes, shakes) played with every view option
// on give the same game, field for field and draw for draw, at every frame.
TEST_F(ViewOptionFrames, TheGameGoesOnAsWithTheDefaults) {
  for (const char* script : {"flashes_level1.txt", "flashes_level2.txt"}) {
    SCOPED_TRACE(script);
    std::vector<std::vector<std::string>> defaults;
    std::vector<std::vector<std::string>> softened;
    for (auto* states : {&defaults, &softened}) {
      const bool on = states == &softened;
      viewOptions = {on, on, on, on};
      playSession(fixtureScript(script), [&](const Canvas&, double) {
        // Reading the next draw takes it; each frame then starts from a seed of its own, the
        // same in both runs, so a draw the picture took or left shows in that frame's number.
        const std::vector<std::string> values = everyField();
        states->push_back(values);
        seedRandom(static_cast<uint32_t>(states->size()));
      });
    }
    viewOptions = ViewOptions{};
    ASSERT_EQ(defaults.size(), softened.size());
    for (std::size_t i = 0; i < defaults.size(); ++i) {
      ASSERT_EQ(defaults[i], softened[i]) << "frame " << i + 1;
    }
  }
}

}  // namespace
