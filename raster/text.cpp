// Measuring and drawing one line of text from the cached glyphs.
#include "raster/text.h"

#include <algorithm>

#include "raster/font_faces.h"
#include "raster/glyph_cache.h"
#include "raster/utf16.h"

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

uint32_t blendChannel(uint32_t under, uint32_t over, uint32_t alpha) {
  return (under * (255 - alpha) + over * alpha + 127) / 255;
}

Pixel blend(Pixel under, Pixel over, uint32_t alpha) {
  const uint32_t r = blendChannel((under >> 16) & 0xFF, (over >> 16) & 0xFF, alpha);
  const uint32_t g = blendChannel((under >> 8) & 0xFF, (over >> 8) & 0xFF, alpha);
  const uint32_t b = blendChannel(under & 0xFF, over & 0xFF, alpha);
  return (r << 16) | (g << 8) | b;
}

// Blends the glyph's coverage with its top-left at (x, y), clipped to the canvas. Positions
// are 64-bit so that text far off the canvas cannot overflow.
void blendGlyph(Canvas& canvas, const Glyph& glyph, long long x, long long y, Pixel color) {
  const long long firstColumn = std::max(0LL, -x);
  const long long lastColumn = std::min<long long>(glyph.width, canvas.width - x);
  const long long firstRow = std::max(0LL, -y);
  const long long lastRow = std::min<long long>(glyph.rows, canvas.height - y);
  for (long long row = firstRow; row < lastRow; ++row) {
    const uint8_t* coverage = glyph.coverage.data() + row * glyph.width;
    Pixel* pixels = canvas.pixels.data() + (y + row) * canvas.width + x;
    for (long long column = firstColumn; column < lastColumn; ++column) {
      if (coverage[column] != 0) pixels[column] = blend(pixels[column], color, coverage[column]);
    }
  }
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
