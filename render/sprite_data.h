// The six pictures' run-length records, generated from the picture files at build time.
#pragma once

#include "render/sprites.h"

struct PackedSprite {
  int width;
  int height;
  const SpriteRun* records;
  unsigned recordCount;
  int byteSize;  // the decoded size, width × height × 4
};

// In SpriteId order.
extern const PackedSprite packedSprites[kSpriteCount];
