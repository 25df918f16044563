// Clipped horizontal runs of one pixel value: how filled shapes and wide pens write pixels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "raster/canvas.h"
#include "raster/fill_run.h"

// Sets count pixels from first on to value, with the widest stores the processor has.
void fillPixels(Pixel* first, size_t count, Pixel value);

// Sets width pixels in each of rows rows, the rows stride pixels apart, in one call: a narrow
// box (a panel's edge, a frame's side) costs a few stores a row, not a call a row.
void fillPixelRows(Pixel* first, size_t width, size_t rows, size_t stride, Pixel value);

// Spans up to this length (pen edges, small shapes) are set in place: cheaper than the call.
constexpr int64_t kShortSpan = 16;

// Sets columns left … right−1 of row y, a row of box (the canvas's drawable box); the columns
// outside it are skipped. A loop over rows works the box out once.
inline void fillSpanWithin(Canvas& canvas, const PixelBox& box, int64_t y, int64_t left,
                           int64_t right, Pixel pixel) {
  left = std::max<int64_t>(left, box.left);
  right = std::min<int64_t>(right, box.right);
  if (left >= right) return;
  Pixel* row = canvas.pixels.data() + y * canvas.width;
  Pixel* first = row + left;
  const int64_t count = right - left;
  if (count > kShortSpan) {
    fillPixels(first, static_cast<size_t>(count), pixel);
    return;
  }
  fillRun(first, static_cast<size_t>(count), pixel);
}

// Sets columns left … right−1 of row y; whatever lies outside the drawable box is skipped.
inline void fillSpan(Canvas& canvas, int64_t y, int64_t left, int64_t right, Pixel pixel) {
  const PixelBox box = drawableBox(canvas);
  if (y < box.top || y >= box.bottom) return;
  fillSpanWithin(canvas, box, y, left, right, pixel);
}

// Sets columns left … right−1 of rows top … bottom−1, clipped.
inline void fillBox(Canvas& canvas, int64_t left, int64_t top, int64_t right, int64_t bottom,
                    Pixel pixel) {
  const PixelBox box = drawableBox(canvas);
  left = std::max<int64_t>(left, box.left);
  top = std::max<int64_t>(top, box.top);
  right = std::min<int64_t>(right, box.right);
  bottom = std::min<int64_t>(bottom, box.bottom);
  if (left >= right || top >= bottom) return;
  Pixel* first = canvas.pixels.data() + top * canvas.width;
  if (left == 0 && right == canvas.width) {
    fillPixels(first, static_cast<size_t>((bottom - top) * canvas.width), pixel);
    return;
  }
  if (right - left > kShortSpan) {
    fillPixelRows(first + left, static_cast<size_t>(right - left),
                  static_cast<size_t>(bottom - top), static_cast<size_t>(canvas.width), pixel);
    return;
  }
  for (int64_t y = top; y < bottom; ++y, first += canvas.width)
    fillRun(first + left, static_cast<size_t>(right - left), pixel);
}
