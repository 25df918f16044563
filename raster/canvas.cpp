// The 32-bit drawing surface.
#include "raster/canvas.h"

Canvas makeCanvas(int width, int height) {
  Canvas canvas;
  // A zero or negative side gives the 0 by 0 canvas with no pixels, so width times height still
  // matches the buffer's size.
  if (width <= 0 || height <= 0) return canvas;
  canvas.width = width;
  canvas.height = height;
  // Widened before multiplying, since the product of two ints could overflow.
  canvas.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return canvas;
}

ColorRef colorRefAt(const Canvas& canvas, int x, int y) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return 0;
  return colorRefFromPixel(canvas.pixels[static_cast<size_t>(y) * canvas.width + x]);
}

uint64_t hashPixels(const Canvas& canvas, uint64_t hash) {
  for (const Pixel pixel : canvas.pixels) {
    // Shifts 0, 8 and 16 give the same byte order on any machine.
    for (int shift = 0; shift < 24; shift += 8) {
      hash = fnvMix(hash, static_cast<unsigned char>(pixel >> shift));
    }
  }
  return hash;
}
