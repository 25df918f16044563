// Placing the finished canvas in the window: screen shake, fullscreen letterbox, mouse mapping.
#include "app/present.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/game.h"
#include "game/view_options.h"

namespace {

constexpr double kShakeFactor = 34.0;

// The last two digits of the draw pick a point from -0.5 to 0.49 (for a draw of 0 or more), so the
// swing shrinks with shakeTimer. With shakeTimer at 0.5, a draw ending in 00 gives -8.5, cut to -8
// pixels.
int shakeFromDraw(int draw) {
  return static_cast<int>(((draw % 100) / 100.0 - 0.5) * game.shakeTimer * kShakeFactor);
}

int scaledEdge(int edge, int units, int pixels) {
  return static_cast<int>(std::lround(static_cast<double>(edge) * pixels / units));
}

}  // namespace

// Only level 1 shakes the canvas; level 2 shakes the gun alone.
CanvasOffset drawShakeOffset() {
  if (game.st != Level1 || !(game.shakeTimer > 0)) return {0, 0};
  // The first draw moves x and the second y; swapping them would make the same random sequence
  // shake differently.
  const int r1 = randomInt();
  const int r2 = randomInt();
  if (viewOptions.noShake) return {0, 0};
  return {shakeFromDraw(r1), shakeFromDraw(r2)};
}

Letterbox fitCanvas(int clientWidth, int clientHeight) {
  const double scaleX = clientWidth / double{kCanvasWidth};
  const double scaleY = clientHeight / double{kCanvasHeight};
  // The smaller ratio is the one that fits both ways: with 2.0 across and 1.5 down, 1.5 fills the
  // height and leaves bars at the sides.
  const double scale = scaleX < scaleY ? scaleX : scaleY;
  const int width = static_cast<int>(kCanvasWidth * scale);
  const int height = static_cast<int>(kCanvasHeight * scale);
  return {scale, {(clientWidth - width) / 2, (clientHeight - height) / 2, width, height}};
}

PixelRect placeCanvas(int clientWidth, int clientHeight, CanvasOffset shake) {
  if (!game.fullscreen) return {shake.x, shake.y, kCanvasWidth, kCanvasHeight};
  const Letterbox box = fitCanvas(clientWidth, clientHeight);
  // The corner is kept without the shake, so windowToCanvas maps a resting mouse to the same
  // canvas point while the picture shakes.
  game.viewScale = box.scale;
  game.letterboxX = box.rect.x;
  game.letterboxY = box.rect.y;
  // The shake offset is in window pixels, not scaled.
  return {box.rect.x + shake.x, box.rect.y + shake.y, box.rect.width, box.rect.height};
}

PixelRect placeInPixels(const PixelRect& place, int unitsWidth, int unitsHeight, int pixelWidth,
                        int pixelHeight) {
  // Without a size in units there is no ratio to divide by, so the place comes back unscaled.
  if (unitsWidth <= 0 || unitsHeight <= 0) return place;
  const int left = scaledEdge(place.x, unitsWidth, pixelWidth);
  const int top = scaledEdge(place.y, unitsHeight, pixelHeight);
  // The size is the distance between two rounded edges, not a rounded size. At 3 pixels per 2
  // units, x 1 and width 1 give edges 2 and 3, so width 1; rounding the width alone would give 2
  // and overlap a neighbour.
  return {left, top, scaledEdge(place.x + place.width, unitsWidth, pixelWidth) - left,
          scaledEdge(place.y + place.height, unitsHeight, pixelHeight) - top};
}

// Positions on the letterbox bars map outside the canvas and are used as they are.
CanvasOffset windowToCanvas(int clientX, int clientY) {
  if (!game.fullscreen || !(game.viewScale > 0)) return {clientX, clientY};
  return unscaleToCanvas(game.viewScale, game.letterboxX, game.letterboxY, clientX, clientY);
}

CanvasOffset unscaleToCanvas(double scale, int left, int top, int clientX, int clientY) {
  return {static_cast<int>((clientX - left) / scale), static_cast<int>((clientY - top) / scale)};
}

// The scale and the letterbox corner are not set here; they keep their old values until the next
// placeCanvas.
void markFullscreenEntered(const WindowRect& windowRect) {
  game.savedWindowRect = windowRect;
  game.fullscreen = true;
}

void markFullscreenLeft() {
  game.viewScale = 1.0;
  game.letterboxX = 0;
  game.letterboxY = 0;
  game.fullscreen = false;
}

WindowRect windowRectWithin(const WindowRect& kept, const WindowRect& display) {
  // At least 1, so that the clamps below always get a lower bound no greater than their upper one.
  const int64_t displayWidth = std::max<int64_t>(int64_t{display.right} - display.left, 1);
  const int64_t displayHeight = std::max<int64_t>(int64_t{display.bottom} - display.top, 1);
  int64_t width = int64_t{kept.right} - kept.left;
  int64_t height = int64_t{kept.bottom} - kept.top;
  if (width <= 0 || height <= 0) {
    width = kCanvasWidth;
    height = kCanvasHeight;
  }
  width = std::min(width, displayWidth);
  height = std::min(height, displayHeight);
  // The size is already cut to the display, so moving the corner is enough. On a display from 0 to
  // 1920, a kept 1800 to 2600 is 800 wide and moves to 1120.
  const int64_t left =
      std::clamp<int64_t>(kept.left, display.left, int64_t{display.left} + displayWidth - width);
  const int64_t top =
      std::clamp<int64_t>(kept.top, display.top, int64_t{display.top} + displayHeight - height);
  return WindowRect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                    static_cast<int32_t>(left + width), static_cast<int32_t>(top + height)};
}

void toggleWindowlessFullscreen() {
  if (game.fullscreen) {
    markFullscreenLeft();
  } else {
    markFullscreenEntered(WindowRect{0, 0, kCanvasWidth, kCanvasHeight});
  }
}

PixelRect placeCanvasWindowless(CanvasOffset shake) {
  return placeCanvas(kCanvasWidth, kCanvasHeight, shake);
}
