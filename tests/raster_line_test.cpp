// Line pixels: the diamond-exit walk of the 1-pixel pen, and the round-capped wide pen.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "raster/shapes.h"
#include "raster_picture.h"

namespace {

using Pixels = std::vector<std::pair<int, int>>;

Pixels drawnPixels(const Canvas& canvas) {
  Pixels pixels;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x)
      if (colorRefAt(canvas, x, y) != 0) pixels.push_back({x, y});
  return pixels;
}

// First pixel in, last pixel out; a line passing midway between two pixels takes the upper one
// when shallow and the left one when steep, whichever way it is drawn.
TEST(RasterLine, ThinLineTiesAndLastPixel) {
  struct Case {
    int x0, y0, x1, y1;
    Pixels expected;  // in row order
  };
  const Case cases[] = {
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {4, 1, 0, 0, {{1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {1, 4, 0, 0, {{0, 1}, {0, 2}, {1, 3}, {1, 4}}},
      {2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
      {6, 5, 2, 5, {{3, 5}, {4, 5}, {5, 5}, {6, 5}}},
      {3, 6, 3, 2, {{3, 3}, {3, 4}, {3, 5}, {3, 6}}},
      {3, 2, 3, 6, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {0, 1, 6, 0, {{3, 0}, {4, 0}, {5, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {3, 3, 3, 3, {}},
  };
  for (const Case& c : cases) {
    Canvas canvas = makeCanvas(8, 8);
    rasterLine(canvas, c.x0, c.y0, c.x1, c.y1, 1, kPen);
    EXPECT_EQ(drawnPixels(canvas), c.expected)
        << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1;
  }
}

// A pen of width 0 or below draws as a 1-pixel pen.
TEST(RasterLine, NonPositiveWidthDrawsOnePixelWide) {
  Canvas reference = makeCanvas(40, 40);
  rasterLine(reference, 3, 5, 31, 22, 1, kPen);
  for (int width : {0, -1, -7}) {
    Canvas canvas = makeCanvas(40, 40);
    rasterLine(canvas, 3, 5, 31, 22, width, kPen);
    EXPECT_EQ(canvas.pixels, reference.pixels) << width;
  }
}

// Width 5: every pixel centre within 2.5 of the segment, rows and columns half-open like a
// polygon; the ends are rounded and the last point is not left out.
TEST(RasterLine, WidePenHasRoundCapsAndKeepsItsEnd) {
  Canvas canvas = makeCanvas(13, 7);
  rasterLine(canvas, 3, 3, 9, 3, 5, kInk);
  const std::vector<std::string> expected = {
      ".............",  //
      "..#########..",  //
      ".###########.",  //
      ".###########.",  //
      ".###########.",  //
      "..#########..",  //
      ".............",
  };
  EXPECT_EQ(picture(canvas, 0, 0, 13, 7), expected);
}

// The outline of a wide pen turns its corners round: a mitre would reach the corner's diagonal.
TEST(RasterLine, WidePolygonOutlineHasRoundJoins) {
  Canvas canvas = makeCanvas(80, 80);
  const Point square[] = {{20, 20}, {60, 20}, {60, 60}, {20, 60}};
  rasterPolygon(canvas, square, 4, kInk, 9, kPen);
  EXPECT_EQ(colorRefAt(canvas, 17, 17), kPen);  // 4.24 from the corner
  EXPECT_EQ(colorRefAt(canvas, 16, 16), 0u);    // 5.66
  EXPECT_EQ(colorRefAt(canvas, 63, 63), kPen);
  EXPECT_EQ(colorRefAt(canvas, 64, 64), 0u);
  EXPECT_EQ(colorRefAt(canvas, 40, 16), kPen);  // 4 outside the top side
  EXPECT_EQ(colorRefAt(canvas, 40, 15), 0u);
  EXPECT_EQ(colorRefAt(canvas, 40, 40), kInk);
  EXPECT_EQ(colorRefAt(canvas, 40, 24), kPen);  // 4 inside
  EXPECT_EQ(colorRefAt(canvas, 40, 25), kInk);
}

}  // namespace
