// Decoding the compiled-in pictures from their run-length records and drawing them masked.
#include "render/sprites.h"

#include <algorithm>
#include <utility>

#include "game/game.h"
#include "raster/blit.h"
#include "render/sprite_data.h"

SpriteImage sprites[kSpriteCount];

namespace {

constexpr Pixel kMaskOpaque = 0x000000;
constexpr Pixel kMaskTransparent = 0xFFFFFF;
constexpr int kBytesPerPixel = 4;

Pixel pixelOfRun(const SpriteRun& run) {
  return (Pixel{run.red} << 16) | (Pixel{run.green} << 8) | Pixel{run.blue};
}

std::vector<PixelBox> opaqueBands(const Canvas& mask) {
  std::vector<PixelBox> bands;
  for (int top = 0; top < mask.height; top += kOpaqueBandRows) {
    PixelBox box{mask.width, mask.height, 0, 0};
    for (int y = top; y < std::min(top + kOpaqueBandRows, mask.height); ++y) {
      for (int x = 0; x < mask.width; ++x) {
        if (mask.pixels[static_cast<size_t>(y) * mask.width + x] != kMaskOpaque) continue;
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
               std::max(box.bottom, y + 1)};
      }
    }
    if (box.left < box.right) bands.push_back(box);
  }
  return bands;
}

// Whether sprite is kept stretched to w × h, keeping it so once it has been drawn at that size
// kDrawsBeforeKeeping times in a row.
bool keptAt(SpriteImage& sprite, int w, int h) {
  if (sprite.stretched.width == w && sprite.stretched.height == h) return true;
  if (sprite.lastWidth == w && sprite.lastHeight == h) {
    ++sprite.drawsAtLastSize;
  } else {
    sprite.lastWidth = w;
    sprite.lastHeight = h;
    sprite.drawsAtLastSize = 1;
  }
  if (sprite.drawsAtLastSize < kDrawsBeforeKeeping || int64_t{w} * h > kMostKeptPixels)
    return false;
  stretchPicture(sprite.stretched, sprite.keyed, w, h);
  return true;
}

}  // namespace

// Both images start zeroed, so a pixel no record reaches is opaque black. Decoding stops at the
// smaller of byteSize and the picture, so a short or oversized byteSize never writes past it.
void decodeSprite(SpriteImage& sprite, int width, int height, const SpriteRun* records,
                  unsigned recordCount, int byteSize) {
  if (width <= 0 || height <= 0 || byteSize <= 0) return;
  Canvas color = makeCanvas(width, height);
  Canvas mask = makeCanvas(width, height);
  const size_t end = std::min(static_cast<size_t>(byteSize) / kBytesPerPixel, color.pixels.size());
  size_t pos = 0;
  for (unsigned i = 0; i < recordCount && pos < end; ++i) {
    const SpriteRun& run = records[i];
    const size_t stop = std::min(end, pos + run.count);
    const bool opaque = run.alpha != 0;
    for (; pos < stop; ++pos) {
      if (opaque) {
        color.pixels[pos] = pixelOfRun(run);
        mask.pixels[pos] = kMaskOpaque;
      } else {
        mask.pixels[pos] = kMaskTransparent;
      }
    }
  }
  sprite.keyed = color;
  for (size_t i = 0; i < mask.pixels.size(); ++i)
    if (mask.pixels[i] != kMaskOpaque) sprite.keyed.pixels[i] = kShowThrough;
  sprite.opaqueBands = opaqueBands(mask);
  sprite.color = std::move(color);
  sprite.mask = std::move(mask);
  sprite.width = width;
  sprite.height = height;
  sprite.stretched = StretchedPicture{};  // what was kept is of the picture before
  sprite.drawsAtLastSize = 0;
}

void decodePackedSprite(SpriteId id) {
  const PackedSprite& packed = packedSprites[id];
  decodeSprite(sprites[id], packed.width, packed.height, packed.records, packed.recordCount,
               packed.byteSize);
}

void decodeAllSprites() {
  for (int id = 0; id < kSpriteCount; ++id) decodePackedSprite(static_cast<SpriteId>(id));
}

// Where the mask is white the destination survives the AND and the XOR with black; where it is
// black the destination is cleared and then takes the picture's colour. Outside the opaque boxes
// the mask is all white, so only the boxes are drawn. Both come from the keyed image.
void drawSprite(Canvas& canvas, SpriteImage& sprite, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || sprite.width <= 0 || sprite.height <= 0) return;
  if (keptAt(sprite, w, h)) {
    drawStretched(canvas, sprite.stretched, x, y);
    return;
  }
  stretchBlitKeyed(canvas, x, y, w, h, sprite.keyed, 0, 0, sprite.width, sprite.height,
                   sprite.opaqueBands);
}

void drawFaceOverlay(Canvas& canvas) {
  const SpriteId face = game.st == Level2 ? GunmanFace : StalkerFace;
  drawSprite(canvas, sprites[face], 0, 0, kCanvasWidth, kCanvasHeight);
}
