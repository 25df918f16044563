// Stretching a picture with transparency once and drawing it again by copying its opaque runs.
#include "raster/stretched_picture.h"

#include <algorithm>
#include <cstddef>

#include "raster/blit.h"

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace {

#if defined(__wasm_simd128__)

// In the browser the C library hands long copies to the engine's own, which is the fastest there
// is, and copies shorter ones a few bytes at a time; those are copied here 16 bytes at a time,
// stepping one pointer as the fills do (raster/fill_run.h), the last four pixels copied by a store
// that may overlap the one before: the same pixels again.
constexpr size_t kLongCopy = 256;

void copyRun(Pixel* to, const Pixel* from, size_t count) {
  if (count < 4 || count >= kLongCopy) {
    std::copy(from, from + count, to);
    return;
  }
  const Pixel* const lastFour = from + count - 4;
  Pixel* const lastFourOut = to + count - 4;
  for (; lastFour - from >= 16; from += 16, to += 16) {
    const v128_t first = wasm_v128_load(from);
    const v128_t second = wasm_v128_load(from + 4);
    const v128_t third = wasm_v128_load(from + 8);
    const v128_t fourth = wasm_v128_load(from + 12);
    wasm_v128_store(to, first);
    wasm_v128_store(to + 4, second);
    wasm_v128_store(to + 8, third);
    wasm_v128_store(to + 12, fourth);
  }
  for (; from < lastFour; from += 4, to += 4) wasm_v128_store(to, wasm_v128_load(from));
  wasm_v128_store(lastFourOut, wasm_v128_load(lastFour));
}

#else

void copyRun(Pixel* to, const Pixel* from, size_t count) {
  std::copy(from, from + count, to);
}

#endif

}  // namespace

// The stretch itself is the blit's: each kept pixel is the one the masked blit would have
// fetched for that place in the rectangle, wherever the rectangle lies, since which source pixel
// a destination pixel takes depends only on its offset in the rectangle.
void stretchPicture(StretchedPicture& kept, const Canvas& keyed, int width, int height) {
  kept = StretchedPicture{};
  if (width <= 0 || height <= 0 || keyed.pixels.empty()) return;
  kept.color = makeCanvas(width, height);
  stretchBlit(kept.color, 0, 0, width, height, keyed, 0, 0, keyed.width, keyed.height,
              RasterOp::Copy);
  kept.width = width;
  kept.height = height;
  kept.rowRuns.reserve(static_cast<size_t>(height) + 1);
  for (int y = 0; y < height; ++y) {
    kept.rowRuns.push_back(static_cast<int32_t>(kept.runs.size()));
    const Pixel* row = kept.color.pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width;) {
      if (row[x] == kShowThrough) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < width && row[x] != kShowThrough) ++x;
      kept.runs.push_back({first, x});
    }
  }
  kept.rowRuns.push_back(static_cast<int32_t>(kept.runs.size()));
}

void drawStretched(Canvas& dst, const StretchedPicture& kept, int x, int y) {
  if (kept.width <= 0) return;
  const PixelBox box = drawableBox(dst);
  // The drawable rows and columns, counted in the picture.
  const int64_t top = std::max<int64_t>(0, int64_t{box.top} - y);
  const int64_t bottom = std::min<int64_t>(kept.height, int64_t{box.bottom} - y);
  const int64_t left = int64_t{box.left} - x;
  const int64_t right = int64_t{box.right} - x;
  for (int64_t r = top; r < bottom; ++r) {
    Pixel* out = dst.pixels.data() + (y + r) * dst.width;
    const Pixel* in = kept.color.pixels.data() + r * kept.width;
    for (int32_t k = kept.rowRuns[r]; k < kept.rowRuns[r + 1]; ++k) {
      const int64_t first = std::max<int64_t>(kept.runs[k].first, left);
      const int64_t end = std::min<int64_t>(kept.runs[k].end, right);
      if (first < end) copyRun(out + x + first, in + first, static_cast<size_t>(end - first));
    }
  }
}
