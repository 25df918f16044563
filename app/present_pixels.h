// Putting the canvas into a window's own pixel memory: the canvas scaled nearest-pixel into its
// place, and the clear colour on every window pixel the canvas leaves uncovered.
#pragma once

#include <vector>

#include "raster/canvas.h"

// A window's pixel memory as the platform lends it: 32-bit pixels in the canvas's layout, rows
// `pitch` pixels apart.
struct WindowPixels {
  Pixel* pixels;
  int width;
  int height;
  int pitch;
};

// For every column and row of the canvas's place in the window, the canvas column and row it
// shows. Built when the size changes, not every frame.
struct ScaleTable {
  int canvasWidth = 0, canvasHeight = 0;
  int width = 0, height = 0;  // the place's size in window pixels
  std::vector<int> columns;
  std::vector<int> rows;
};

// Window pixel i of n shows canvas pixel floor(i * canvasSize / n): the canvas pixels whose
// scaled footprint it lies in. The table is rebuilt only when a size differs from the last call.
void fitScaleTable(ScaleTable& table, int canvasWidth, int canvasHeight, int width, int height);

// Fills the whole window: the canvas stretched to `place` (clipped to the window, which a shake
// may push it past), and `bar` everywhere else. A window row that shows the same canvas row as
// the one above it is copied from it.
void presentIntoPixels(const WindowPixels& window, const Canvas& canvas, const PixelRect& place,
                       Pixel bar, ScaleTable& table);
