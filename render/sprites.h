// The six compiled-in pictures: decoding from run-length records and masked drawing.
#pragma once

#include <cstdint>
#include <vector>

#include "game/canvas.h"
#include "raster/canvas.h"
#include "raster/stretched_picture.h"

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

// A picture drawn this many times in a row at one size is kept stretched to it (the gun at rest,
// the face). Keeping costs a few draws, and an enemy walking changes size every few frames: kept
// sooner, it would rarely be drawn from what was kept.
constexpr int kDrawsBeforeKeeping = 8;
// The most pixels a kept picture may have: the canvas's.
constexpr int64_t kMostKeptPixels = int64_t{kCanvasWidth} * kCanvasHeight;

// A decoded picture: colour image (transparent pixels black) and mask (white where
// transparent, black where opaque). An undecoded picture is empty and draws nothing.
struct SpriteImage {
  Canvas color;
  Canvas mask;
  Canvas keyed;  // both in one image: the colour, kShowThrough where transparent
  int width = 0;
  int height = 0;
  // For each band of kOpaqueBandRows rows with opaque pixels, the smallest box holding them; only
  // these boxes are drawn (the aimed gun is mostly margin, the gun at rest a diagonal).
  std::vector<PixelBox> opaqueBands;
  // The picture stretched to the size it was last drawn at kDrawsBeforeKeeping times in a row,
  // and the size of the last draws and how many there were.
  StretchedPicture stretched;
  int lastWidth = 0;
  int lastHeight = 0;
  int drawsAtLastSize = 0;
};

extern SpriteImage sprites[kSpriteCount];

void decodeSprite(SpriteImage& sprite, int width, int height, const SpriteRun* records,
                  unsigned recordCount, int byteSize);
// Decodes one compiled-in picture afresh: the page, which has one thread, spreads the pictures
// over its idle moments instead of one long start.
void decodePackedSprite(SpriteId id);
// Decodes the six compiled-in pictures in SpriteId order.
void decodeAllSprites();
// The whole picture stretched into (x, y, w, h): mask with AND, then colour with XOR. Draws
// repeated at one size are copied from the picture kept stretched to it.
void drawSprite(Canvas& canvas, SpriteImage& sprite, int x, int y, int w, int h);
// The current level's face over the whole canvas.
void drawFaceOverlay(Canvas& canvas);
