// Measuring and drawing one line of text from the cached glyphs.
#include "raster/text.h"

#include <algorithm>

#include "raster/font_faces.h"
#include "raster/glyph_cache.h"
#include "raster/utf16.h"
#include "raster/vector_clones.h"

namespace {

// Sizes outside this range are brought into it; no caller means more.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

int saneSize(int pixelSize) {
  return std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
}

int saneLength(const char16_t* text, int length) {
  return text == nullptr ? 0 : std::clamp(length, 0, kMaxTextUnits);
}

// Blends a run of coverage over the pixels in one colour. Coverage 0..255 becomes a weight
// 0..256 so that the mix is a shift. Red and blue are mixed together in one 32-bit product (each
// channel's sum stays below 2^16, so neither carries into the other), green in another, which
// lets the compiler blend a whole vector of pixels per multiply.
inline void blendSpan(Pixel* pixels, const uint8_t* coverage, int count, Pixel color) {
  const uint32_t redBlue = color & 0xFF00FFu, green = color & 0x00FF00u;
  for (int i = 0; i < count; ++i) {
    const uint32_t weight = coverage[i] + (coverage[i] >> 7u);
    const uint32_t rest = 256 - weight;
    const Pixel under = pixels[i];
    const uint32_t mixedRedBlue =
        (((under & 0xFF00FFu) * rest + redBlue * weight) >> 8) & 0xFF00FFu;
    const uint32_t mixedGreen = (((under & 0x00FF00u) * rest + green * weight) >> 8) & 0x00FF00u;
    pixels[i] = mixedRedBlue | mixedGreen;
  }
}

// One call a glyph, so the processor's choice of clone is paid once, not once a row.
QOR_BLEND_CLONES void blendRows(Pixel* pixels, int pixelStride, const uint8_t* coverage,
                                int coverageStride, int rows, int count, Pixel color) {
  for (int row = 0; row < rows; ++row) {
    blendSpan(pixels + static_cast<ptrdiff_t>(row) * pixelStride,
              coverage + static_cast<ptrdiff_t>(row) * coverageStride, count, color);
  }
}

// Blends the glyph's coverage with its top-left at (x, y), clipped to the drawable box.
// Positions are 64-bit so that text far off the canvas cannot overflow.
void blendGlyph(Canvas& canvas, const Glyph& glyph, long long x, long long y, Pixel color) {
  const PixelBox box = drawableBox(canvas);
  const long long firstColumn = std::max(0LL, box.left - x);
  const long long lastColumn = std::min<long long>(glyph.stride, box.right - x);
  const long long firstRow = std::max(0LL, box.top - y);
  const long long lastRow = std::min<long long>(glyph.rows, box.bottom - y);
  if (firstColumn >= lastColumn || firstRow >= lastRow) return;
  blendRows(canvas.pixels.data() + (y + firstRow) * canvas.width + x + firstColumn, canvas.width,
            glyph.coverage.data() + firstRow * glyph.stride + firstColumn, glyph.stride,
            static_cast<int>(lastRow - firstRow), static_cast<int>(lastColumn - firstColumn),
            color);
}

}  // namespace

int measureTextWidth(const char16_t* text, int length, int pixelSize) {
  length = saneLength(text, length);
  pixelSize = saneSize(pixelSize);
  long long width = 0;
  for (int i = 0; i < length;) width += glyphFor(nextCodePoint(text, length, i), pixelSize).advance;
  return static_cast<int>(width);
}

void drawTextLine(Canvas& canvas, int left, int top, const char16_t* text, int length,
                  int pixelSize, ColorRef color) {
  length = saneLength(text, length);
  pixelSize = saneSize(pixelSize);
  if (length == 0 || !fontsAvailable()) return;
  const Pixel pixel = pixelFromColorRef(color);
  const long long baseline = static_cast<long long>(top) + fontAscent(pixelSize);
  long long pen = left;
  for (int i = 0; i < length;) {
    const Glyph& glyph = glyphFor(nextCodePoint(text, length, i), pixelSize);
    blendGlyph(canvas, glyph, pen + glyph.left, baseline - glyph.top, pixel);
    pen += glyph.advance;
  }
}
