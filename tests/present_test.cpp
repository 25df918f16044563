// Placing the canvas: the level 1 screen shake, the fullscreen letterbox and mouse mapping.
#include "app/present.h"

#include "tests/app_support.h"

namespace {

using Present = ShellGame;

TEST_F(Present, ShakeAt036StaysWithinMinus6AndPlus5) {
  game.st = Level1;
  game.shakeTimer = 0.36;
  int smallest = 0;
  int largest = 0;
  for (int i = 0; i < 2000; ++i) {
    const CanvasOffset shake = drawShakeOffset();
    smallest = std::min({smallest, shake.x, shake.y});
    largest = std::max({largest, shake.x, shake.y});
  }
  EXPECT_EQ(smallest, -6);
  EXPECT_EQ(largest, 5);
}

// Two draws, x first: r mod 100 as a fraction, less a half, times shakeTimer times 34.
TEST_F(Present, ShakeUsesTwoDrawsInOrder) {
  game.st = Level1;
  game.shakeTimer = 0.5;
  seedRandom(77);
  const int r1 = randomInt();
  const int r2 = randomInt();
  const int r3 = randomInt();
  seedRandom(77);
  const CanvasOffset shake = drawShakeOffset();
  EXPECT_EQ(shake.x, static_cast<int>(((r1 % 100) / 100.0 - 0.5) * 0.5 * 34));
  EXPECT_EQ(shake.y, static_cast<int>(((r2 % 100) / 100.0 - 0.5) * 0.5 * 34));
  EXPECT_EQ(randomInt(), r3);
}

TEST_F(Present, NoShakeAndNoDrawOffLevel1OrWithoutShake) {
  const struct {
    ScreenState screen;
    double shakeTimer;
  } cases[] = {{Level2, 0.36}, {Title, 0.36}, {Dead, 0.36}, {Level1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    game.st = c.screen;
    game.shakeTimer = c.shakeTimer;
    seedRandom(5);
    const CanvasOffset shake = drawShakeOffset();
    EXPECT_EQ(shake.x, 0);
    EXPECT_EQ(shake.y, 0);
    seedRandom(5);
    const int first = randomInt();
    seedRandom(5);
    drawShakeOffset();
    EXPECT_EQ(randomInt(), first);
  }
}

TEST_F(Present, WindowedPutsTheCanvasAtTheShakeOffset) {
  const PixelRect place = placeCanvas(960, 600, {-6, 5});
  EXPECT_EQ(place.x, -6);
  EXPECT_EQ(place.y, 5);
  EXPECT_EQ(place.width, 960);
  EXPECT_EQ(place.height, 600);
  EXPECT_EQ(game.viewScale, 1.0);
}

TEST_F(Present, FullscreenLetterboxesTheScaledCanvas) {
  const struct {
    int screenWidth, screenHeight;
    double scale;
    PixelRect place;
  } cases[] = {
      {1920, 1080, 1.8, {96, 0, 1728, 1080}},
      {1280, 1024, 1280 / 960.0, {0, 112, 1280, 800}},
      {1366, 768, 1.28, {69, 0, 1228, 768}},
      {960, 600, 1.0, {0, 0, 960, 600}},
  };
  game.fullscreen = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenWidth);
    const PixelRect place = placeCanvas(c.screenWidth, c.screenHeight, {0, 0});
    EXPECT_EQ(game.viewScale, c.scale);
    EXPECT_EQ(place.x, c.place.x);
    EXPECT_EQ(place.y, c.place.y);
    EXPECT_EQ(place.width, c.place.width);
    EXPECT_EQ(place.height, c.place.height);
    EXPECT_EQ(game.letterboxX, c.place.x);
    EXPECT_EQ(game.letterboxY, c.place.y);
  }
}

TEST_F(Present, FullscreenShakeIsNotScaled) {
  game.fullscreen = true;
  const PixelRect place = placeCanvas(1920, 1080, {-6, 5});
  EXPECT_EQ(place.x, 90);
  EXPECT_EQ(place.y, 5);
  EXPECT_EQ(game.letterboxX, 96);  // before the shake
}

TEST_F(Present, MousePositionsMapThroughTheLetterbox) {
  game.fullscreen = true;
  placeCanvas(1920, 1080, {0, 0});
  const struct {
    int windowX, windowY, canvasX, canvasY;
  } cases[] = {
      {96, 0, 0, 0},
      {50, 540, -25, 300},  // -25.56 on the bar truncates toward zero
      {1823, 1079, 959, 599},
      {1919, 1079, 1012, 599},  // the right bar
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowX);
    const CanvasOffset at = windowToCanvas(c.windowX, c.windowY);
    EXPECT_EQ(at.x, c.canvasX);
    EXPECT_EQ(at.y, c.canvasY);
  }
}

TEST_F(Present, WindowedMousePositionsAreCanvasPositions) {
  game.viewScale = 1.8;  // left over: only fullscreen maps
  const CanvasOffset at = windowToCanvas(-3, 700);
  EXPECT_EQ(at.x, -3);
  EXPECT_EQ(at.y, 700);
}

// A window of 960x600 points on a screen of 144 DPI has 1440x900 pixels: the canvas fills them,
// its shake scaled too; in fullscreen the letterbox worked in points lands on the same pixels as
// one worked in pixels; where units are pixels nothing moves.
TEST_F(Present, APlaceInTheWindowsUnitsScalesToItsPixels) {
  const struct {
    PixelRect place;
    int unitsWidth, unitsHeight, pixelWidth, pixelHeight;
    PixelRect pixels;
  } cases[] = {
      {{0, 0, 960, 600}, 960, 600, 1440, 900, {0, 0, 1440, 900}},
      {{-6, 5, 960, 600}, 960, 600, 1440, 900, {-9, 8, 1440, 900}},  // 7.5 rounds away from 0
      {{0, 0, 960, 600}, 960, 600, 1200, 750, {0, 0, 1200, 750}},    // 120 DPI
      {{64, 0, 1152, 720}, 1280, 720, 1920, 1080, {96, 0, 1728, 1080}},
      {{-6, 5, 960, 600}, 960, 600, 960, 600, {-6, 5, 960, 600}},
      {{3, 4, 10, 20}, 0, 600, 1440, 900, {3, 4, 10, 20}},  // no size known yet
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelWidth);
    const PixelRect pixels =
        placeInPixels(c.place, c.unitsWidth, c.unitsHeight, c.pixelWidth, c.pixelHeight);
    EXPECT_EQ(pixels.x, c.pixels.x);
    EXPECT_EQ(pixels.y, c.pixels.y);
    EXPECT_EQ(pixels.width, c.pixels.width);
    EXPECT_EQ(pixels.height, c.pixels.height);
  }
}

// The way back from fullscreen fits the kept rectangle into the display: a display that shrank,
// or a rectangle of 100000 pixels or with corners at the ends of the int range, gives a window
// the display can hold, worked without overflow.
TEST_F(Present, TheWindowComesBackFromFullscreenWithinTheDisplay) {
  constexpr int32_t kLow = INT32_MIN, kHigh = INT32_MAX;
  const WindowRect display{0, 30, 1920, 1080};
  const struct {
    WindowRect kept;
    WindowRect back;
  } cases[] = {
      {{100, 130, 1060, 730}, {100, 130, 1060, 730}},     // fits: as it was
      {{0, 0, 100000, 100000}, {0, 30, 1920, 1080}},      // larger than the display
      {{kLow, kLow, kHigh, kHigh}, {0, 30, 1920, 1080}},  // corners at the int range
      {{kHigh - 10, kHigh - 10, kHigh, kHigh}, {1910, 1070, 1920, 1080}},  // far off, small
      {{1500, 900, 2460, 1500}, {960, 480, 1920, 1080}},                   // partly off: moved in
      {{500, 500, 400, 400}, {500, 480, 1460, 1080}},  // inverted: the canvas size
      {{0, 0, 0, 0}, {0, 30, 960, 630}},               // never kept: the canvas size
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kept.left << "," << c.kept.top << " " << c.kept.right
                                    << "," << c.kept.bottom);
    const WindowRect back = windowRectWithin(c.kept, display);
    EXPECT_EQ(back.left, c.back.left);
    EXPECT_EQ(back.top, c.back.top);
    EXPECT_EQ(back.right, c.back.right);
    EXPECT_EQ(back.bottom, c.back.bottom);
  }
}

}  // namespace
