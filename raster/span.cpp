// The pixel fill under every shape, built for the widest vector unit the processor has.
#include "raster/span.h"

#include "raster/vector_clones.h"

namespace {

QOR_FILL_CLONES void fillClone(Pixel* first, size_t count, Pixel value) {
  for (size_t i = 0; i < count; ++i) first[i] = value;
}

}  // namespace

void fillPixels(Pixel* first, size_t count, Pixel value) {
  fillClone(first, count, value);
}
