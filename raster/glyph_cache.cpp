// Rendering glyphs with FreeType, each glyph once per em height.
#include "raster/glyph_cache.h"

#include <array>
#include <unordered_map>

#include "raster/font_faces.h"

#include FT_BITMAP_H

namespace {

// Beyond this many coverage bytes the cache starts afresh; the game's texts need far less.
constexpr size_t kCacheByteLimit = 64u << 20;
constexpr int kRowAlignment = 16;  // coverage bytes a vector blend takes at once

// The last glyph found for a character at a size, so that text drawn every frame skips the
// character's face look-up and the glyph's hash look-up.
struct RecentGlyph {
  char32_t code = 0;
  int pixelSize = 0;
  const Glyph* glyph = nullptr;
};
constexpr size_t kRecentSlots = 1024;

struct GlyphCache {
  std::unordered_map<uint64_t, Glyph> glyphs;  // nodes stay put until the cache starts afresh
  size_t bytes = 0;
  std::array<RecentGlyph, kRecentSlots> recent;
};

GlyphCache cache;

uint64_t cacheKey(unsigned glyphIndex, int pixelSize) {
  return (static_cast<uint64_t>(pixelSize) << 32) | glyphIndex;
}

// Copies the rendered bitmap, whatever its pixel format, as 0..255 coverage.
void copyCoverage(FT_Library library, const FT_Bitmap& source, Glyph& glyph) {
  FT_Bitmap gray;
  FT_Bitmap_Init(&gray);
  if (FT_Bitmap_Convert(library, &source, &gray, 1) == 0 && gray.num_grays > 1) {
    glyph.width = static_cast<int>(gray.width);
    glyph.rows = static_cast<int>(gray.rows);
    // Rows padded to whole vectors blend without a scalar tail; empty columns change nothing.
    glyph.stride = (glyph.width + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    glyph.coverage.resize(static_cast<size_t>(glyph.stride) * glyph.rows);
    const int maxLevel = gray.num_grays - 1;
    for (int y = 0; y < glyph.rows; ++y) {
      const unsigned char* row = gray.buffer + static_cast<ptrdiff_t>(y) * gray.pitch;
      for (int x = 0; x < glyph.width; ++x) {
        glyph.coverage[static_cast<size_t>(y) * glyph.stride + x] =
            static_cast<uint8_t>(row[x] * 255 / maxLevel);
      }
    }
  }
  FT_Bitmap_Done(library, &gray);
}

Glyph renderGlyph(unsigned index, int pixelSize) {
  Glyph glyph;
  const FT_Face face = sizedFace(pixelSize);
  FT_GlyphSlot slot = face->glyph;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
  // Hinted advances are whole pixels already; rounding keeps measuring and drawing in step.
  glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // A character the face lacks keeps the .notdef's advance but draws no box.
  if (index == 0 || FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  copyCoverage(slot->library, slot->bitmap, glyph);
  return glyph;
}

const Glyph& findOrRenderGlyph(char32_t code, int pixelSize) {
  static const Glyph kNoGlyph;
  if (!fontsAvailable()) return kNoGlyph;
  const unsigned index = glyphIndex(code);
  const uint64_t key = cacheKey(index, pixelSize);
  const auto known = cache.glyphs.find(key);
  if (known != cache.glyphs.end()) return known->second;
  Glyph glyph = renderGlyph(index, pixelSize);
  if (cache.bytes + glyph.coverage.size() > kCacheByteLimit) {
    cache.glyphs.clear();
    cache.bytes = 0;
    cache.recent.fill({});
  }
  cache.bytes += glyph.coverage.size();
  return cache.glyphs.emplace(key, std::move(glyph)).first->second;
}
}  // namespace

const Glyph& glyphFor(char32_t code, int pixelSize) {
  RecentGlyph& slot = cache.recent[(code * 31u + static_cast<unsigned>(pixelSize)) % kRecentSlots];
  if (slot.glyph != nullptr && slot.code == code && slot.pixelSize == pixelSize) {
    return *slot.glyph;
  }
  const Glyph& glyph = findOrRenderGlyph(code, pixelSize);
  slot = {code, pixelSize, &glyph};
  return glyph;
}
