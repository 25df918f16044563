// Clipping: shapes far off the canvas, huge coordinates, degenerate point lists and pens.
#include <gtest/gtest.h>

#include <climits>

#include "raster/shapes.h"
#include "raster_picture.h"

namespace {

constexpr int kFar = 1000000000;
constexpr int kHuge = 2000000000;

bool allPixelsAre(const Canvas& canvas, ColorRef color) {
  for (Pixel p : canvas.pixels)
    if (p != pixelFromColorRef(color)) return false;
  return true;
}

TEST(RasterClip, ShapesFarOutsideDrawNothing) {
  Canvas canvas = makeCanvas(960, 600);
  for (int pen : {1, 5}) {
    for (int dx : {-kFar, 0, kFar}) {
      for (int dy : {-kFar, 0, kFar}) {
        if (dx == 0 && dy == 0) continue;
        const Point quad[] = {{dx, dy}, {dx + 500, dy + 20}, {dx + 400, dy + 300}, {dx, dy + 200}};
        rasterPolygon(canvas, quad, 4, kInk, pen, kPen);
        rasterEllipse(canvas, dx, dy, dx + 960, dy + 600, kInk, pen, kPen);
        rasterLine(canvas, dx, dy, dx + 960, dy + 600, pen, kPen);
        rasterFillRect(canvas, dx, dy, dx + 960, dy + 600, kInk);
      }
    }
  }
  EXPECT_EQ(drawnCount(canvas), 0);
}

TEST(RasterClip, HugeShapesCoverTheCanvas) {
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
  rasterPolygon(canvas, extremeQuad, 4, kInk, 7, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kInk));
  canvas = makeCanvas(960, 600);
  rasterEllipse(canvas, -kHuge, -kHuge, kHuge, kHuge, kInk, 5, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kInk));
  // Pens as wide as an int can say: a dot and a ring that each cover everything.
  canvas = makeCanvas(960, 600);
  rasterLine(canvas, 480, 300, 480, 300, INT_MAX, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kPen));
  canvas = makeCanvas(960, 600);
  rasterEllipse(canvas, 400, 200, 560, 400, kInk, INT_MAX, kPen);
  EXPECT_TRUE(allPixelsAre(canvas, kPen));
}

TEST(RasterClip, HugeLinesCrossTheCanvasWhereTheyShould) {
  Canvas canvas = makeCanvas(960, 600);
  rasterLine(canvas, -kHuge, -kHuge, kHuge, kHuge, 1, kPen);
  EXPECT_EQ(drawnCount(canvas), 600);
  EXPECT_EQ(colorRefAt(canvas, 0, 0), kPen);
  EXPECT_EQ(colorRefAt(canvas, 599, 599), kPen);

  canvas = makeCanvas(960, 600);
  rasterLine(canvas, -kHuge, 300, kHuge, 300, 5, kPen);
  EXPECT_EQ(drawnBox(canvas), (Box{0, 298, 959, 302}));
  EXPECT_EQ(drawnCount(canvas), 960 * 5);

  canvas = makeCanvas(960, 600);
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
  EXPECT_EQ(drawnCount(canvas), 5);

  Canvas thin = makeCanvas(10, 10);
  rasterPolygon(thin, points, 3, kInk, 1, kPen);
  for (int pen : {0, -4}) {
    Canvas canvas2 = makeCanvas(10, 10);
    rasterPolygon(canvas2, points, 3, kInk, pen, kPen);
    EXPECT_EQ(canvas2.pixels, thin.pixels) << pen;
  }

  Canvas empty = makeCanvas(0, 0);
  rasterPolygon(empty, points, 3, kInk, 3, kPen);
  rasterEllipse(empty, 0, 0, 5, 5, kInk, 3, kPen);
  rasterLine(empty, 0, 0, 5, 5, 3, kPen);
  rasterLine(empty, 0, 0, 5, 5, 1, kPen);
  rasterFillRect(empty, 0, 0, 5, 5, kInk);
  EXPECT_TRUE(empty.pixels.empty());
}

}  // namespace
