// The pixel fill under every shape, built for the widest vector unit the processor has.
#include "raster/span.h"

#include "raster/fill_run.h"
#include "raster/vector_clones.h"

namespace {

QOR_FILL_CLONES void fillClone(Pixel* first, size_t count, Pixel value) {
  fillRun(first, count, value);
}

QOR_FILL_CLONES void fillRowsClone(Pixel* first, size_t width, size_t rows, size_t stride,
                                   Pixel value) {
  for (size_t y = 0; y < rows; ++y, first += stride) fillRun(first, width, value);
}

}  // namespace

void fillPixels(Pixel* first, size_t count, Pixel value) {
  fillClone(first, count, value);
}

void fillPixelRows(Pixel* first, size_t width, size_t rows, size_t stride, Pixel value) {
  fillRowsClone(first, width, rows, stride, value);
}
