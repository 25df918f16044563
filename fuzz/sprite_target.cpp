// Fuzz target: picture records of any content and count decoded at any size, then drawn masked
// into a small canvas at any rectangle.
#include <cstring>
#include <unordered_set>
#include <vector>

#include "fuzz/support.h"
#include "fuzz/targets.h"
#include "render/sprites.h"

namespace {

// Sides up to 127: the decoder has no size-dependent path, and small pictures keep runs fast.
constexpr int kSideModulus = 128;
constexpr int kDrawWidth = 64;
constexpr int kDrawHeight = 48;
constexpr Pixel kMaskOpaque = 0x000000;
constexpr Pixel kMaskTransparent = 0xFFFFFF;

struct SpriteCase {
  int width;
  int height;
  int byteSize;
  int x, y, w, h;
  bool naturalSize;
  std::vector<SpriteRun> records;
};

SpriteCase readCase(ByteReader in) {
  SpriteCase c{};
  c.width = takeValue<int16_t>(in) % kSideModulus;
  c.height = takeValue<int16_t>(in) % kSideModulus;
  c.byteSize = takeValue<int32_t>(in);
  c.x = takeValue<int32_t>(in);
  c.y = takeValue<int32_t>(in);
  c.w = takeValue<int32_t>(in);
  c.h = takeValue<int32_t>(in);
  c.naturalSize = (takeValue<uint8_t>(in) & 1) != 0;
  c.records.resize(in.size / sizeof(SpriteRun));
  if (!c.records.empty())
    std::memcpy(c.records.data(), in.data, c.records.size() * sizeof(SpriteRun));
  return c;
}

const char* checkDecoded(const SpriteCase& c, const SpriteImage& sprite) {
  const bool valid = c.width > 0 && c.height > 0 && c.byteSize > 0;
  if (!valid) {
    return sprite.width == 0 && sprite.color.pixels.empty() ? nullptr
                                                            : "a refused picture was filled";
  }
  const std::size_t area = static_cast<std::size_t>(c.width) * c.height;
  if (sprite.width != c.width || sprite.height != c.height || sprite.color.pixels.size() != area ||
      sprite.mask.pixels.size() != area) {
    return "the decoded picture has the wrong size";
  }
  for (std::size_t i = 0; i < area; ++i) {
    const Pixel mask = sprite.mask.pixels[i];
    if (mask != kMaskOpaque && mask != kMaskTransparent) return "a mask pixel is neither";
    if (mask == kMaskTransparent && sprite.color.pixels[i] != 0) {
      return "a transparent pixel has a colour";
    }
    if (sprite.color.pixels[i] > 0xFFFFFF) return "a colour pixel has its unused byte set";
  }
  return nullptr;
}

bool inside(const SpriteCase& c, int column, int row) {
  const int64_t left = c.x, top = c.y;
  return column >= left && column < left + c.w && row >= top && row < top + c.h;
}

// The colours a drawn pixel may take: those of the opaque records, and black where records
// leave pixels unreached (they decode opaque black).
std::unordered_set<Pixel> opaqueColors(const SpriteCase& c) {
  std::unordered_set<Pixel> colors;
  std::size_t reached = 0;
  for (const SpriteRun& run : c.records) {
    reached += run.count;
    if (run.alpha != 0 && run.count > 0) {
      colors.insert((Pixel{run.red} << 16) | (Pixel{run.green} << 8) | Pixel{run.blue});
    }
  }
  const std::size_t area = static_cast<std::size_t>(c.width) * c.height;
  if (reached < area || static_cast<std::size_t>(c.byteSize) / 4 < area) colors.insert(0);
  return colors;
}

// Outside the rectangle nothing changes; inside, a pixel keeps its value or takes one of the
// picture's opaque colours, at the picture's own size exactly the one under it.
const char* checkDrawn(const SpriteCase& c, const SpriteImage& sprite, const Canvas& before,
                       const Canvas& after) {
  const std::unordered_set<Pixel> colors = opaqueColors(c);
  const bool drawn = sprite.width > 0 && c.w > 0 && c.h > 0;
  for (int row = 0; row < kDrawHeight; ++row) {
    for (int column = 0; column < kDrawWidth; ++column) {
      const std::size_t i = static_cast<std::size_t>(row) * kDrawWidth + column;
      const Pixel was = before.pixels[i], now = after.pixels[i];
      if (!drawn || !inside(c, column, row)) {
        if (now != was) return "a pixel outside the rectangle changed";
        continue;
      }
      if (c.naturalSize) {
        const int64_t source = (row - int64_t{c.y}) * sprite.width + (column - int64_t{c.x});
        const bool opaque = sprite.mask.pixels[source] == kMaskOpaque;
        if (now != (opaque ? sprite.color.pixels[source] : was))
          return "a pixel is not the one under it";
      } else if (now != was && colors.count(now) == 0) {
        return "a pixel took a colour the picture does not have";
      }
    }
  }
  return nullptr;
}

}  // namespace

const char* fuzzSprite(const uint8_t* data, std::size_t size) {
  SpriteCase c = readCase({data, size});
  SpriteImage sprite;
  decodeSprite(sprite, c.width, c.height, c.records.data(), static_cast<unsigned>(c.records.size()),
               c.byteSize);
  if (const char* problem = checkDecoded(c, sprite)) return problem;
  if (c.naturalSize) {
    c.w = sprite.width;
    c.h = sprite.height;
  }
  const Canvas before = patternedCanvas(kDrawWidth, kDrawHeight);
  Canvas after = before;
  drawSprite(after, sprite, c.x, c.y, c.w, c.h);
  return checkDrawn(c, sprite, before, after);
}
