#include "raster/stretched_picture.h"

#include <gtest/gtest.h>

#include "raster/blit.h"

namespace {

constexpr Pixel kOpaque = 0x000000;
constexpr Pixel kTransparent = 0xFFFFFF;

// A 37×23 picture of opaque blobs and holes, some opaque pixels black, as the game's pictures
// are decoded: the mask, the colour (black where transparent) and both in the keyed image.
struct Picture {
  Canvas mask = makeCanvas(37, 23);
  Canvas color = makeCanvas(37, 23);
  Canvas keyed = makeCanvas(37, 23);
  Picture() {
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        const bool opaque = (x * 7 + y * 3) % 11 < 6 || (x > 20 && y > 15);
        mask.pixels[y * 37 + x] = opaque ? kOpaque : kTransparent;
        color.pixels[y * 37 + x] = opaque && x % 5 ? (Pixel(y) << 16) | Pixel(x * 6) : 0;
        keyed.pixels[y * 37 + x] = opaque ? color.pixels[y * 37 + x] : kShowThrough;
      }
  }
};

Canvas background() {
  Canvas canvas = makeCanvas(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) canvas.pixels[y * 64 + x] = Pixel(x * 31 + y * 977) & 0xFFFFFF;
  return canvas;
}

}  // namespace

// Drawn from what was kept, a picture sets the pixels its mask's And blit and its colour's Xor
// blit set, wherever it lies and however the canvas is clipped: enlarged, shrunk, at its own
// size, partly or wholly off the canvas.
TEST(StretchedPicture, DrawsThePixelsOfTheMaskedStretch) {
  struct Case {
    const char* what;
    int x, y, width, height;
    PixelBox clip;
  };
  const PixelBox none{};
  const Case cases[] = {
      {"its own size", 5, 6, 37, 23, none},
      {"enlarged a little", 3, 2, 41, 26, none},
      {"enlarged more than twice", -20, -9, 90, 61, none},
      {"shrunk", 30, 20, 20, 11, none},
      {"shrunk below half", 1, 40, 15, 9, none},
      {"off the left and top", -11, -7, 44, 30, none},
      {"off the right and bottom", 40, 33, 44, 30, none},
      {"clipped to a box", 2, 2, 55, 40, {10, 7, 41, 29}},
      {"clipped to one column", 2, 2, 55, 40, {17, 0, 18, 48}},
      {"wholly off the canvas", 70, 3, 20, 20, none},
      {"wholly outside the clip", 2, 2, 20, 20, {30, 30, 60, 45}},
  };
  const Picture picture;
  for (const Case& c : cases) {
    Canvas stretched = background();
    stretched.clip = c.clip;
    Canvas kept = stretched;
    stretchBlit(stretched, c.x, c.y, c.width, c.height, picture.mask, 0, 0, 37, 23, RasterOp::And);
    stretchBlit(stretched, c.x, c.y, c.width, c.height, picture.color, 0, 0, 37, 23, RasterOp::Xor);
    StretchedPicture keptPicture;
    stretchPicture(keptPicture, picture.keyed, c.width, c.height);
    ASSERT_EQ(keptPicture.width, c.width) << c.what;
    drawStretched(kept, keptPicture, c.x, c.y);
    EXPECT_EQ(kept.pixels, stretched.pixels) << c.what;
  }
}

// Stretched to a new size, only the new one is kept; an empty size or picture keeps nothing, and
// nothing kept draws nothing.
TEST(StretchedPicture, KeepsOnlyTheLastSizeAndNothingForAnEmptyOne) {
  const Picture picture;
  StretchedPicture kept;
  stretchPicture(kept, picture.keyed, 50, 30);
  stretchPicture(kept, picture.keyed, 20, 12);
  EXPECT_EQ(kept.width, 20);
  EXPECT_EQ(kept.height, 12);
  EXPECT_EQ(kept.rowRuns.size(), 13u);
  const Canvas empty;
  struct Case {
    const char* what;
    int width, height;
    const Canvas& keyed;
  };
  for (const Case& c :
       {Case{"no width", 0, 12, picture.keyed}, Case{"no height", 20, -1, picture.keyed},
        Case{"no picture", 20, 12, empty}}) {
    stretchPicture(kept, c.keyed, c.width, c.height);
    EXPECT_EQ(kept.width, 0) << c.what;
    EXPECT_TRUE(kept.runs.empty()) << c.what;
    Canvas canvas = background();
    const Canvas before = canvas;
    drawStretched(canvas, kept, 0, 0);
    EXPECT_EQ(canvas.pixels, before.pixels) << c.what;
  }
}
