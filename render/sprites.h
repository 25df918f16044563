// The six compiled-in pictures: decoding from run-length records and masked drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/canvas.h"

enum SpriteId : int {
  Gun = 0,
  GunAimed = 1,
  StalkerArt = 2,
  GunmanArt = 3,
  StalkerFace = 4,
  GunmanFace = 5,
};
constexpr int kSpriteCount = 6;

// The height of the bands a picture's opaque pixels are boxed in: narrower bands leave out more
// margin and cost a little more each.
constexpr int kOpaqueBandRows = 8;

// One run-length record: `count` pixels of one colour; alpha 0 = transparent, else opaque.
struct SpriteRun {
  uint8_t count;
  uint8_t blue;
  uint8_t green;
  uint8_t red;
  uint8_t alpha;
};
static_assert(sizeof(SpriteRun) == 5);

// A decoded picture: colour image (transparent pixels black) and mask (white where
// transparent, black where opaque). An undecoded picture is empty and draws nothing.
struct SpriteImage {
  Canvas color;
  Canvas mask;
  int width = 0;
  int height = 0;
  // For each band of kOpaqueBandRows rows with opaque pixels, the smallest box holding them; only
  // these boxes are drawn (the aimed gun is mostly margin, the gun at rest a diagonal).
  std::vector<PixelBox> opaqueBands;
};

extern SpriteImage sprites[kSpriteCount];

void decodeSprite(SpriteImage& sprite, int width, int height, const SpriteRun* records,
                  unsigned recordCount, int byteSize);
// Decodes the six compiled-in pictures in SpriteId order.
void decodeAllSprites();
// The whole picture stretched into (x, y, w, h): mask with AND, then colour with XOR.
void drawSprite(Canvas& canvas, const SpriteImage& sprite, int x, int y, int w, int h);
// The current level's face over the whole canvas.
void drawFaceOverlay(Canvas& canvas);
