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

// Blends a run of coverage over the pixels in one colour. Coverage 0..255 becomes a weight
// 0..256 so that the mix is a shift, and every product fits 16 bits, which lets the compiler
// blend eight channels per vector multiply.
void blendSpan(Pixel* pixels, const uint8_t* coverage, int count, Pixel color) {
  const uint16_t red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
  for (int i = 0; i < count; ++i) {
    const uint16_t weight = static_cast<uint16_t>(coverage[i] + (coverage[i] >> 7));
    const uint16_t rest = static_cast<uint16_t>(256 - weight);
    const Pixel under = pixels[i];
    const uint16_t r = static_cast<uint16_t>(((under >> 16) & 0xFF) * rest + red * weight) >> 8;
    const uint16_t g = static_cast<uint16_t>(((under >> 8) & 0xFF) * rest + green * weight) >> 8;
    const uint16_t b = static_cast<uint16_t>((under & 0xFF) * rest + blue * weight) >> 8;
    pixels[i] = (static_cast<Pixel>(r) << 16) | (static_cast<Pixel>(g) << 8) | b;
  }
}

// Blends the glyph's coverage with its top-left at (x, y), clipped to the canvas. Positions
// are 64-bit so that text far off the canvas cannot overflow.
void blendGlyph(Canvas& canvas, const Glyph& glyph, long long x, long long y, Pixel color) {
  const long long firstColumn = std::max(0LL, -x);
  const long long lastColumn = std::min<long long>(glyph.width, canvas.width - x);
  const long long firstRow = std::max(0LL, -y);
  const long long lastRow = std::min<long long>(glyph.rows, canvas.height - y);
  if (firstColumn >= lastColumn) return;
  for (long long row = firstRow; row < lastRow; ++row) {
    blendSpan(canvas.pixels.data() + (y + row) * canvas.width + x + firstColumn,
              glyph.coverage.data() + row * glyph.width + firstColumn,
              static_cast<int>(lastColumn - firstColumn), color);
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
