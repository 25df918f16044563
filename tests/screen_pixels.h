// Pixel helpers shared by the screen, backdrop, display and overlay tests.
#pragma once

#include "game/game.h"
#include "raster/canvas.h"
#include "raster/shapes.h"

// A canvas region: columns left..right-1, rows top..bottom-1.
struct Box {
  int left;
  int top;
  int right;
  int bottom;
};

inline Canvas canvasFilledWith(ColorRef color) {
  Canvas canvas = makeCanvas(kCanvasWidth, kCanvasHeight);
  rasterFillRect(canvas, 0, 0, kCanvasWidth, kCanvasHeight, color);
  return canvas;
}

inline int countColor(const Canvas& canvas, Box box, ColorRef color) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += colorRefAt(canvas, x, y) == color;
  }
  return count;
}

// The number of pixels in the box where the two canvases differ.
inline int countDifferences(const Canvas& a, const Canvas& b, Box box) {
  int count = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += colorRefAt(a, x, y) != colorRefAt(b, x, y);
  }
  return count;
}

constexpr Box kWholeCanvas = {0, 0, kCanvasWidth, kCanvasHeight};
