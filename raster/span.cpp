// The pixel fill under every shape, built for the widest vector unit the processor has.
#include "raster/span.h"

// Plain loops compile to the baseline 16-byte stores; where the loader can pick a clone per
// processor, the wider clones more than double the speed of row fills.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
#define QOR_FILL_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define QOR_FILL_CLONES
#endif

namespace {

QOR_FILL_CLONES void fillClone(Pixel* first, size_t count, Pixel value) {
  for (size_t i = 0; i < count; ++i) first[i] = value;
}

}  // namespace

void fillPixels(Pixel* first, size_t count, Pixel value) {
  fillClone(first, count, value);
}
