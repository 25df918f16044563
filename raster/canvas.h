// The 32-bit drawing surface and the colour and raster-operation types of our 2D layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A colour as the game writes it: 0x00BBGGRR, red in the low byte.
using ColorRef = uint32_t;

// A pixel as stored: bytes blue, green, red, unused in memory (0x00RRGGBB as a little-endian word).
using Pixel = uint32_t;

constexpr Pixel pixelFromColorRef(ColorRef c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr ColorRef colorRefFromPixel(Pixel p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// A 32-bit image, row-major, top row first. Canvases and decoded pictures alike.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

Canvas makeCanvas(int width, int height);  // filled with black

// The colour at (x, y) as a ColorRef; 0 outside the canvas. For tests and tools.
ColorRef colorRefAt(const Canvas& canvas, int x, int y);

struct Point {
  int x;
  int y;
};

// Raster operations of the blits, on whole pixels.
enum class RasterOp { Copy, And, Xor };
