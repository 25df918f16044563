// Ellipse pixels: inscribed in the box less its right column and bottom row, then the pen.
#include <gtest/gtest.h>

#include "raster/shapes.h"
#include "raster_picture.h"

namespace {

using Rows = std::vector<std::string>;

TEST(RasterEllipse, SmallEllipsesFillThePixelsInsideTheBox) {
  struct Case {
    int left, top, right, bottom;
    Rows expected;  // the region (0, 0)–(7, 7)
  };
  const Case cases[] = {
      {1, 1, 6, 6, {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
      {0, 0, 4, 4, {".##....", "####...", "####...", ".##....", ".......", ".......", "......."}},
      {6, 6, 1, 1, {".......", "..###..", ".#####.", ".#####.", ".#####.", "..###..", "......."}},
      {1, 2, 6, 3, {".......", ".......", ".#####.", ".......", ".......", ".......", "......."}},
      {2, 2, 2, 6, {".......", ".......", ".......", ".......", ".......", ".......", "......."}},
  };
  for (const Case& c : cases) {
    Canvas canvas = makeCanvas(7, 7);
    rasterEllipse(canvas, c.left, c.top, c.right, c.bottom, kInk, 1, kInk);
    EXPECT_EQ(picture(canvas, 0, 0, 7, 7), c.expected) << c.left << "," << c.top;
  }
}

// The 1-pixel pen takes the ellipse's own edge pixels, so a solid ellipse keeps the fill's shape.
TEST(RasterEllipse, ThinPenOutlinesTheEdgePixels) {
  Canvas canvas = makeCanvas(7, 7);
  rasterEllipse(canvas, 1, 1, 6, 6, kInk, 1, kPen);
  const Rows expected = {".......", "..+++..", ".+###+.", ".+###+.",
                         ".+###+.", "..+++..", "......."};
  EXPECT_EQ(picture(canvas, 0, 0, 7, 7), expected);
}

TEST(RasterEllipse, SolidEllipseStaysInsideItsBox) {
  Canvas canvas = makeCanvas(40, 40);
  rasterEllipse(canvas, 10, 10, 20, 16, kInk, 1, kInk);
  EXPECT_EQ(drawnBox(canvas), (Box{10, 10, 19, 15}));
}

// A wider pen is centred on the ellipse's edge, so half of it lies outside the box.
TEST(RasterEllipse, WidePenRingStraddlesTheEdge) {
  Canvas canvas = makeCanvas(40, 40);
  rasterEllipse(canvas, 8, 8, 32, 26, kInk, 5, kPen);
  EXPECT_EQ(drawnBox(canvas), (Box{6, 6, 33, 27}));
  // Row 17, columns 2 … 36: the pen spans 5 columns on each side, 6 … 10 and 29 … 33.
  const Rows middleRow = {"....+++++##################+++++..."};
  EXPECT_EQ(picture(canvas, 2, 17, 35, 1), middleRow);
}

}  // namespace
