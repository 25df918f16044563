// Stretch blits: which source pixel each destination pixel takes, the raster operations, clipping.
#include <gtest/gtest.h>

#include <vector>

#include "raster/blit.h"
#include "raster_picture.h"

namespace {

// Every pixel names its own place: x in the low 12 bits, y above them.
Canvas coordinateImage(int width, int height) {
  Canvas image = makeCanvas(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.pixels[y * width + x] = (Pixel(y) << 12) | Pixel(x);
  return image;
}

Pixel at(const Canvas& canvas, int x, int y) {
  return canvas.pixels[y * canvas.width + x];
}
int sourceX(Pixel p) {
  return static_cast<int>(p & 0xFFF);
}
int sourceY(Pixel p) {
  return static_cast<int>(p >> 12);
}

// Enlarging, destination pixel i takes source pixel ceil((2i+1)·S / 2D) − 1; shrinking,
// floor((2i·S + D) / 2D); the same rule on both axes.
TEST(StretchBlit, NearestPixelIndices) {
  struct Case {
    int srcSize, dstSize;
    std::vector<std::pair<int, int>> expected;  // destination index, source index
  };
  const Case cases[] = {
      {4, 10, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 2}, {8, 3}, {9, 3}}},
      {10, 4, {{0, 0}, {1, 3}, {2, 5}, {3, 8}}},
      {320, 960, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {956, 318}, {957, 319}, {959, 319}}},
      {512, 603, {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {9, 8}, {10, 8}, {602, 511}}},
      {603, 512, {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {510, 601}, {511, 602}}},
      {7, 7, {{0, 0}, {3, 3}, {6, 6}}},
  };
  for (const Case& c : cases) {
    const Canvas src = coordinateImage(c.srcSize, c.srcSize);
    Canvas dst = makeCanvas(c.dstSize, c.dstSize);
    stretchBlit(dst, 0, 0, c.dstSize, c.dstSize, src, 0, 0, c.srcSize, c.srcSize, RasterOp::Copy);
    for (auto [i, s] : c.expected) {
      EXPECT_EQ(sourceX(at(dst, i, 0)), s) << c.srcSize << " to " << c.dstSize << " at " << i;
      EXPECT_EQ(sourceY(at(dst, 0, i)), s) << c.srcSize << " to " << c.dstSize << " at " << i;
    }
  }
}

// Mask with AND, then colour with XOR: where the mask is white the destination stays as it was
// (black included); where it is black the picture's colour replaces it.
TEST(StretchBlit, MaskThenColourDrawsWithTransparency) {
  Canvas color = makeCanvas(2, 1);
  Canvas mask = makeCanvas(2, 1);
  color.pixels = {0x123456, 0x000000};
  mask.pixels = {0x000000, 0xFFFFFF};
  Canvas dst = makeCanvas(6, 2);
  dst.pixels = {0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0,
                0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000};
  stretchBlit(dst, 0, 0, 6, 2, mask, 0, 0, 2, 1, RasterOp::And);
  stretchBlit(dst, 0, 0, 6, 2, color, 0, 0, 2, 1, RasterOp::Xor);
  const PixelBuffer expected = {0x123456, 0x123456, 0x123456, 0xA0B0C0, 0xA0B0C0, 0xA0B0C0,
                                0x123456, 0x123456, 0x123456, 0x000000, 0x000000, 0x000000};
  EXPECT_EQ(dst.pixels, expected);
}

// The same over wide rows, where eight pixels at a time are fetched together: every destination
// pixel shows its source pixel's colour or, where that is transparent, the background.
TEST(StretchBlit, MaskThenColourOverWideRows) {
  for (int width : {100, 53, 40, 29, 21}) {  // enlarged, the same, shrunk
    Canvas color = makeCanvas(40, 3);
    Canvas mask = makeCanvas(40, 3);
    for (int i = 0; i < 120; ++i) {
      const bool opaque = i % 3 == 0 || i % 7 == 0;
      color.pixels[i] = opaque ? 0x010203u * static_cast<Pixel>(i + 1) : 0;
      mask.pixels[i] = opaque ? 0 : 0xFFFFFF;
    }
    Canvas colorCopy = makeCanvas(width, 5);
    stretchBlit(colorCopy, 0, 0, width, 5, color, 0, 0, 40, 3, RasterOp::Copy);
    Canvas maskCopy = makeCanvas(width, 5);
    stretchBlit(maskCopy, 0, 0, width, 5, mask, 0, 0, 40, 3, RasterOp::Copy);
    Canvas dst = makeCanvas(width, 5);
    for (size_t i = 0; i < dst.pixels.size(); ++i) dst.pixels[i] = 0x405060 + Pixel(i % 4);
    const Canvas background = dst;
    stretchBlit(dst, 0, 0, width, 5, mask, 0, 0, 40, 3, RasterOp::And);
    stretchBlit(dst, 0, 0, width, 5, color, 0, 0, 40, 3, RasterOp::Xor);
    for (size_t i = 0; i < dst.pixels.size(); ++i) {
      const Pixel expected =
          maskCopy.pixels[i] == 0xFFFFFF ? background.pixels[i] : colorCopy.pixels[i];
      ASSERT_EQ(dst.pixels[i], expected) << "width " << width << " pixel " << i;
    }
  }
}

// The keyed blit leaves exactly the pixels of the And blit of the mask followed by the Xor blit of
// the colour: enlarged, the same size and shrunk (the eight-at-a-time paths and the
// pixel-at-a-time tails), clipped on every side and from a part of the source; and so it does
// when told the box that holds the picture's opaque pixels, or a wider one, or that box cut into
// several parts.
TEST(StretchBlit, KeyedBlitMatchesTheTwoBlits) {
  struct Case {
    int dx, dy, dw, dh, sx, sy, sw, sh;
  };
  const Case cases[] = {
      {3, 2, 100, 9, 0, 0, 40, 6}, {0, 0, 40, 6, 0, 0, 40, 6},     {5, 1, 29, 4, 0, 0, 40, 6},
      {2, 3, 17, 5, 0, 0, 40, 6},  {-13, -2, 90, 12, 0, 0, 40, 6}, {70, 8, 90, 12, 0, 0, 40, 6},
      {4, 0, 60, 10, 7, 1, 25, 4},
  };
  const PixelBox opaqueBox{6, 1, 31, 5};
  const PixelBox parts[] = {PixelBox{}, opaqueBox, {-5, -5, 100, 100}};
  // The opaque box cut into bands, into columns (cut mid-block), and into uneven pieces.
  const std::vector<PixelBox> splitBoxes[] = {
      {{6, 1, 31, 3}, {6, 3, 31, 5}},
      {{6, 1, 17, 5}, {17, 1, 31, 5}},
      {{6, 1, 9, 2}, {9, 1, 31, 2}, {6, 2, 31, 4}, {6, 4, 20, 5}, {20, 4, 31, 5}},
  };
  Canvas mask = makeCanvas(40, 6);
  Canvas color = coordinateImage(40, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 40; ++x) {
      const bool inBox =
          x >= opaqueBox.left && x < opaqueBox.right && y >= opaqueBox.top && y < opaqueBox.bottom;
      const bool opaque = inBox && (x % 3 == 0 || (x + y) % 7 == 0);
      mask.pixels[y * 40 + x] = opaque ? 0 : 0xFFFFFF;
      if (!opaque) color.pixels[y * 40 + x] = 0;
    }
  }
  Canvas keyed = color;
  for (size_t i = 0; i < keyed.pixels.size(); ++i)
    if (mask.pixels[i] != 0) keyed.pixels[i] = kShowThrough;
  for (const Case& c : cases) {
    Canvas twoBlits = makeCanvas(120, 16);
    for (size_t i = 0; i < twoBlits.pixels.size(); ++i)
      twoBlits.pixels[i] = 0x405060 + Pixel(i % 5);
    const Canvas background = twoBlits;
    stretchBlit(twoBlits, c.dx, c.dy, c.dw, c.dh, mask, c.sx, c.sy, c.sw, c.sh, RasterOp::And);
    stretchBlit(twoBlits, c.dx, c.dy, c.dw, c.dh, color, c.sx, c.sy, c.sw, c.sh, RasterOp::Xor);
    ASSERT_NE(twoBlits.pixels, background.pixels);
    for (const PixelBox& part : parts) {
      Canvas onePass = background;
      stretchBlitKeyed(onePass, c.dx, c.dy, c.dw, c.dh, keyed, c.sx, c.sy, c.sw, c.sh, part);
      EXPECT_EQ(onePass.pixels, twoBlits.pixels)
          << c.dx << "," << c.dy << " " << c.dw << "x" << c.dh << " part " << part.left;
    }
    for (const std::vector<PixelBox>& split : splitBoxes) {
      Canvas inParts = background;
      stretchBlitKeyed(inParts, c.dx, c.dy, c.dw, c.dh, keyed, c.sx, c.sy, c.sw, c.sh, split);
      EXPECT_EQ(inParts.pixels, twoBlits.pixels) << c.dx << "," << c.dy << " " << c.dw << "x"
                                                 << c.dh << " in " << split.size() << " parts";
    }
  }
}

// The mapping belongs to the whole rectangles; clipping only leaves pixels out.
TEST(StretchBlit, ClippingKeepsTheMapping) {
  const Canvas src = coordinateImage(4, 4);
  Canvas dst = makeCanvas(10, 10);
  stretchBlit(dst, -5, -4, 12, 12, src, 0, 0, 4, 4, RasterOp::Copy);  // 3× each way
  EXPECT_EQ(sourceX(at(dst, 0, 0)), 1);                               // destination index 5
  EXPECT_EQ(sourceY(at(dst, 0, 0)), 1);                               // destination index 4
  EXPECT_EQ(sourceX(at(dst, 6, 7)), 3);
  EXPECT_EQ(sourceY(at(dst, 6, 7)), 3);
  EXPECT_EQ(at(dst, 7, 0), 0u);  // past the rectangle's right end
  EXPECT_EQ(at(dst, 0, 8), 0u);
}

TEST(StretchBlit, SourceRectangleBeyondTheImageLeavesThosePixels) {
  const Canvas src = coordinateImage(4, 4);
  Canvas dst = makeCanvas(8, 8);
  for (Pixel& p : dst.pixels) p = 0xFFFFFF;
  stretchBlit(dst, 0, 0, 6, 6, src, -2, -1, 6, 6, RasterOp::Copy);
  EXPECT_EQ(at(dst, 1, 3), 0xFFFFFFu);
  EXPECT_EQ(at(dst, 3, 0), 0xFFFFFFu);
  EXPECT_EQ(at(dst, 2, 1), 0u);  // source (0, 0)
  EXPECT_EQ(at(dst, 5, 4), (Pixel(3) << 12) | 3);
  EXPECT_EQ(at(dst, 3, 5), 0xFFFFFFu);  // source row 4 does not exist
}

TEST(StretchBlit, EmptyOrReversedRectanglesDrawNothing) {
  const Canvas src = coordinateImage(4, 4);
  struct Case {
    int dx, dy, dw, dh, sx, sy, sw, sh;
  };
  const Case cases[] = {
      {0, 0, -4, 4, 0, 0, 4, 4},  {0, 0, 4, -4, 0, 0, 4, 4}, {0, 0, 0, 4, 0, 0, 4, 4},
      {0, 0, 4, 4, 0, 0, -4, 4},  {0, 0, 4, 4, 0, 0, 4, 0},  {20, 0, 4, 4, 0, 0, 4, 4},
      {0, 0, 4, 4, 10, 10, 4, 4},
  };
  for (const Case& c : cases) {
    Canvas dst = makeCanvas(8, 8);
    for (Pixel& p : dst.pixels) p = 0xFFFFFF;
    stretchBlit(dst, c.dx, c.dy, c.dw, c.dh, src, c.sx, c.sy, c.sw, c.sh, RasterOp::Copy);
    for (Pixel p : dst.pixels) ASSERT_EQ(p, 0xFFFFFFu) << c.dx << "," << c.dw << "," << c.sw;
  }
}

// The canvas lies about 2·10^9 pixels into a rectangle of 2^31 − 1: about 3.7 of 4 source
// pixels along, so source pixel 3, with no overflow on the way.
TEST(StretchBlit, HugeRectangleMapsWithoutOverflow) {
  const Canvas src = coordinateImage(4, 4);
  Canvas dst = makeCanvas(8, 8);
  stretchBlit(dst, -2000000000, -2000000000, 2147483647, 2147483647, src, 0, 0, 4, 4,
              RasterOp::Copy);
  for (Pixel p : dst.pixels) ASSERT_EQ(p, (Pixel(3) << 12) | 3);
}

}  // namespace
