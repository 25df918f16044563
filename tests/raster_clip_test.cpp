// Clipping: shapes far off the canvas, huge coordinates, degenerate point lists and pens.
#include <gtest/gtest.h>

#include <climits>

#include "raster/blit.h"
#include "raster/shapes.h"
#include "raster/text.h"
#include "raster_picture.h"

namespace {

// Draws with coordinates, pens, point lists and clip boxes at the limits of what an int or a
// canvas can hold, then checks the pixels left behind. The early tests compare whole-canvas
// colours, pixel counts and bounding boxes; the last draws one mixed scene with and without a clip
// box and compares pixel by pixel. Each test makes its own canvases, so no state passes between
// tests. Both constants fit in an int, but the distance from -kHuge to kHuge, 4000000000, does
// not.
constexpr int kFar = 1000000000;
constexpr int kHuge = 2000000000;

// Converts the ColorRef to the canvas's pixel form before comparing. A canvas without pixels would
// pass, so the callers give it 960x600.
bool allPixelsAre(const Canvas& canvas, ColorRef color) {
  for (Pixel p : canvas.pixels)
    if (p != pixelFromColorRef(color)) return false;
  return true;
}

TEST(RasterClip, ShapesFarOutsideDrawNothing) {
  Canvas canvas = makeCanvas(960, 600);
  // Widths 1 and 5 cover both the thin and the wide pen.
  for (int pen : {1, 5}) {
    for (int dx : {-kFar, 0, kFar}) {
      for (int dy : {-kFar, 0, kFar}) {
        // Offset (0, 0) would land on the canvas. The other eight include those that are far off
        // along one axis only, such as (0, kFar).
        if (dx == 0 && dy == 0) continue;
        const Point quad[] = {{dx, dy}, {dx + 500, dy + 20}, {dx + 400, dy + 300}, {dx, dy + 200}};
        rasterPolygon(canvas, quad, 4, kInk, pen, kPen);
        rasterEllipse(canvas, dx, dy, dx + 960, dy + 600, kInk, pen, kPen);
        rasterLine(canvas, dx, dy, dx + 960, dy + 600, pen, kPen);
        rasterFillRect(canvas, dx, dy, dx + 960, dy + 600, kInk);
      }
    }
  }
  // One canvas collects all 16 rounds, two pens by eight offsets.
  EXPECT_EQ(drawnCount(canvas), 0);
}

TEST(RasterClip, HugeShapesCoverTheCanvas) {
  // At row 0, halfway down, the triangle still spans about -1000000000 to 1000000000, so its edges
  // pass far outside the canvas.
  const Point triangle[] = {{-kHuge, -kHuge}, {kHuge, -kHuge}, {0, kHuge}};
  const Point extremeQuad[] = {
      {INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}};
  Canvas canvas = makeCanvas(960, 600);
  rasterPolygon(canvas, triangle, 3, kInk, 1, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kInk));
  canvas = makeCanvas(960, 600);
  rasterPolygon(canvas, extremeQuad, 4, kInk, 1, kInk);
  EXPECT_TRUE(allPixelsAre(canvas, kInk));
  canvas = makeCanvas(960, 600);
  // The pen has its own colour here, but the outline runs along the ends of the int range and only
  // the fill is seen.
  rasterPolygon(canvas, extremeQuad, 4, kInk, 7, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kInk));
  canvas = makeCanvas(960, 600);
  rasterEllipse(canvas, -kHuge, -kHuge, kHuge, kHuge, kInk, 5, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kInk));
  // Pens as wide as an int can say: a dot and a ring that each cover everything.
  canvas = makeCanvas(960, 600);
  // Both ends are the same point: a 1-pixel pen would draw nothing, while a wide one leaves a
  // round dot.
  rasterLine(canvas, 480, 300, 480, 300, INT_MAX, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kPen));
  canvas = makeCanvas(960, 600);
  // The ring reaches about 1073741823 to each side of the edge, so it covers the interior too and
  // no kInk remains.
  rasterEllipse(canvas, 400, 200, 560, 400, kInk, INT_MAX, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kPen));
}

TEST(RasterClip, HugeLinesCrossTheCanvasWhereTheyShould) {
  Canvas canvas = makeCanvas(960, 600);
  rasterLine(canvas, -kHuge, -kHuge, kHuge, kHuge, 1, kPen);
  // The line is x = y, one pixel per row, so the height of 600 limits it.
  EXPECT_EQ(drawnCount(canvas), 600);
  EXPECT_EQ(colorRefAt(canvas, 0, 0), kPen);
  EXPECT_EQ(colorRefAt(canvas, 599, 599), kPen);

  canvas = makeCanvas(960, 600);
  rasterLine(canvas, -kHuge, 300, kHuge, 300, 5, kPen);
  EXPECT_EQ(drawnBox(canvas), (Box{0, 298, 959, 302}));
  EXPECT_EQ(drawnCount(canvas), 960 * 5);

  canvas = makeCanvas(960, 600);
  // This line follows x + y = -1 and passes just beyond the top left corner; the pixels counted
  // come from the next one, along x = y.
  rasterLine(canvas, INT_MAX, INT_MIN, INT_MIN, INT_MAX, 1, kPen);
  rasterLine(canvas, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9, kPen);
  EXPECT_GT(drawnCount(canvas), 0);
}

TEST(RasterClip, DegeneratePointListsAndPens) {
  const Point points[] = {{2, 2}, {6, 4}, {3, 7}};
  Canvas canvas = makeCanvas(10, 10);
  rasterPolygon(canvas, nullptr, 3, kInk, 1, kPen);
  rasterPolygon(canvas, points, 0, kInk, 1, kPen);
  rasterPolygon(canvas, points, 1, kInk, 5, kPen);
  rasterPolygon(canvas, points, -3, kInk, 1, kPen);
  EXPECT_EQ(drawnCount(canvas), 0);

  // Two points: a line there and back, so both ends are drawn and there is no interior.
  rasterPolygon(canvas, points, 2, kInk, 1, kPen);
  EXPECT_EQ(colorRefAt(canvas, 2, 2), kPen);
  EXPECT_EQ(colorRefAt(canvas, 6, 4), kPen);
  // One pixel in each column from 2 to 6. The ties at y = 2.5 and 3.5 go to the upper row in both
  // directions, so the way back adds only (6, 4).
  EXPECT_EQ(drawnCount(canvas), 5);

  Canvas thin = makeCanvas(10, 10);
  rasterPolygon(thin, points, 3, kInk, 1, kPen);
  for (int pen : {0, -4}) {
    Canvas canvas2 = makeCanvas(10, 10);
    rasterPolygon(canvas2, points, 3, kInk, pen, kPen);
    EXPECT_EQ(canvas2.pixels, thin.pixels) << pen;
  }

  // With no pixels to hold a result, any write would be out of bounds.
  Canvas empty = makeCanvas(0, 0);
  rasterPolygon(empty, points, 3, kInk, 3, kPen);
  rasterEllipse(empty, 0, 0, 5, 5, kInk, 3, kPen);
  rasterLine(empty, 0, 0, 5, 5, 3, kPen);
  rasterLine(empty, 0, 0, 5, 5, 1, kPen);
  rasterFillRect(empty, 0, 0, 5, 5, kInk);
  EXPECT_TRUE(empty.pixels.empty());
}

// Every kind of drawing, overlapping, on a 100×80 canvas.
void drawEveryKind(Canvas& canvas) {
  // The order of the points makes the outline cross itself.
  const Point star[] = {{10, 5}, {90, 30}, {5, 40}, {85, 70}, {50, 0}};
  rasterPolygon(canvas, star, 5, kInk, 1, kPen);
  const Point quad[] = {{20, 20}, {70, 25}, {65, 75}, {15, 60}};
  rasterPolygon(canvas, quad, 4, 0x203040, 5, kPen);
  const Point box[] = {{3, 50}, {40, 50}, {40, 78}, {3, 78}};
  rasterPolygon(canvas, box, 4, 0x405060, 1, 0x405060);
  rasterEllipse(canvas, 30, 10, 95, 60, 0x506070, 1, kPen);
  rasterEllipse(canvas, -20, 30, 40, 90, kInk, 4, kPen);
  rasterLine(canvas, 0, 79, 99, 3, 1, 0x607080);
  rasterLine(canvas, 2, 33, 98, 33, 1, 0x708090);
  rasterLine(canvas, 47, 2, 47, 77, 1, 0x8090A0);
  rasterLine(canvas, 10, 10, 90, 70, 6, 0x90A0B0);
  rasterLine(canvas, 60, 5, 60, 75, 9, 0xA0B0C0);
  rasterFillRect(canvas, 75, 2, 98, 78, 0xB0C0D0);
  Canvas mask = makeCanvas(8, 6);
  Canvas color = makeCanvas(8, 6);
  for (size_t i = 0; i < color.pixels.size(); ++i) {
    // Pixel 16 is black as well, since 16 % 16 is 0, but its mask is 0: it is opaque black, and
    // only the mask tells it from a transparent pixel.
    color.pixels[i] = i % 3 == 0 ? 0 : 0x101010 * static_cast<Pixel>(i % 16);
    mask.pixels[i] = i % 3 == 0 ? 0xFFFFFF : 0;
  }
  stretchBlit(canvas, 5, 5, 61, 37, color, 0, 0, 8, 6, RasterOp::Copy);
  Canvas keyed = color;
  for (size_t i = 0; i < keyed.pixels.size(); ++i)
    if (mask.pixels[i] != 0) keyed.pixels[i] = kShowThrough;
  stretchBlitKeyed(canvas, 25, 30, 70, 45, keyed, 0, 0, 8, 6);
  const char16_t text[] = u"掩体 13/20";
  // The 8 after the text matches its UTF-16 units: two Chinese characters, a space and five more.
  drawTextLine(canvas, 8, 40, text, 8, 24, 0xF0E0D0);
}

// Each pixel inside the clip box is what the unclipped drawing gives it; each one outside stays
// as it was, whatever the box: inside the canvas, across its edges, one column, inverted, empty.
TEST(RasterClip, ClipBoxKeepsEveryKindOfDrawingInside) {
  // Not black, because the scene draws black pixels that would not show on a black background.
  constexpr Pixel kBackground = 0x123456;
  const PixelBox boxes[] = {{30, 20, 70, 55}, {-10, -10, 40, 200}, {50, 0, 51, 80},
                            {60, 40, 20, 10}, {0, 0, 0, 0},        {90, 70, 1000, 1000}};
  Canvas whole = makeCanvas(100, 80);
  whole.pixels.assign(whole.pixels.size(), kBackground);
  drawEveryKind(whole);
  for (const PixelBox& clip : boxes) {
    Canvas clipped = makeCanvas(100, 80);
    clipped.pixels.assign(clipped.pixels.size(), kBackground);
    // Set after the background fill, so that only the scene is clipped.
    clipped.clip = clip;
    drawEveryKind(clipped);
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        // Right and bottom are exclusive: {50, 0, 51, 80} keeps column 50 alone, and the inverted
        // {60, 40, 20, 10} keeps nothing.
        const bool inside = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
        const Pixel expected = inside ? whole.pixels[y * 100 + x] : kBackground;
        ASSERT_EQ(clipped.pixels[y * 100 + x], expected)
            << "box " << clip.left << "," << clip.top << "," << clip.right << "," << clip.bottom
            << " at " << x << "," << y;
      }
    }
  }
}

}  // namespace
