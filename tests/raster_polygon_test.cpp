// Polygon pixels: the interior rule, even-odd filling, the 1-pixel outline and solid rectangles.
#include <gtest/gtest.h>

#include <algorithm>

#include "raster/shapes.h"
#include "raster_picture.h"

namespace {

using Rows = std::vector<std::string>;

// Interior: on or right of the left edge, left of the right edge, rows top to bottom−1. The
// outline then takes each segment without its last pixel, which the next segment starts with.
TEST(RasterPolygon, TriangleInteriorAndOutline) {
  Canvas canvas = makeCanvas(9, 9);
  const Point triangle[] = {{1, 1}, {7, 1}, {1, 7}};
  rasterPolygon(canvas, triangle, 3, kInk, 1, kPen);
  const Rows expected = {
      ".........",  //
      ".+++++++.",  //
      ".+####+..",  //
      ".+###+...",  //
      ".+##+....",  //
      ".+#+.....",  //
      ".++......",  //
      ".+.......",  //
      ".........",
  };
  EXPECT_EQ(picture(canvas, 0, 0, 9, 9), expected);
}

// A left edge that crosses rows between pixel centres: the interior starts at the first centre
// right of it; a right edge there ends the interior at the last centre left of it.
TEST(RasterPolygon, SlantedEdgesTakeTheCentresBetweenThem) {
  Canvas canvas = makeCanvas(12, 8);
  const Point quad[] = {{3, 1}, {8, 1}, {10, 5}, {1, 5}};
  rasterPolygon(canvas, quad, 4, kInk, 1, kInk);
  // Left edge x = 3 − (y−1)/2, right edge x = 8 + (y−1)/2; bottom row from the outline.
  const Rows expected = {
      "............",  //
      "...######...",  //
      "..#######...",  //
      "..########..",  //
      ".#########..",  //
      ".##########.",  //
      "............",  //
      "............",
  };
  EXPECT_EQ(picture(canvas, 0, 0, 12, 8), expected);
}

// Overlapping parts of a self-crossing outline cancel: the star's pentagon stays empty.
TEST(RasterPolygon, EvenOddLeavesTheStarsCentreEmpty) {
  Canvas canvas = makeCanvas(100, 100);
  const Point star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  rasterPolygon(canvas, star, 5, kInk, 1, kPen);
  EXPECT_EQ(colorRefAt(canvas, 50, 50), 0u);
  EXPECT_EQ(colorRefAt(canvas, 50, 10), kInk);  // top point
  EXPECT_EQ(colorRefAt(canvas, 20, 38), kInk);  // left point
  EXPECT_EQ(colorRefAt(canvas, 50, 35), kPen);  // the crossing line through the centre
}

// Two edges that cross between the horizontal sides: the interior lies between them on either
// side of the crossing, and the crossing row itself has none.
TEST(RasterPolygon, BowTieFillsBetweenItsCrossingEdges) {
  Canvas canvas = makeCanvas(12, 12);
  const Point bowTie[] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  rasterPolygon(canvas, bowTie, 4, kInk, 1, kPen);
  const Rows expected = {
      "+++++++++++.",  //
      ".+#######+..",  //
      "..+#####+...",  //
      "...+###+....",  //
      "....+#+.....",  //
      ".....+......",  //
      "....+#+.....",  //
      "...+###+....",  //
      "..+#####+...",  //
      ".+#######+..",  //
      "+++++++++++.",  //
      "............",
  };
  EXPECT_EQ(picture(canvas, 0, 0, 12, 12), expected);
}

// A solid rectangle covers both end columns and rows; fillRectangle leaves the right and bottom
// out.
TEST(RasterPolygon, SolidQuadIncludesWhatFillRectExcludes) {
  struct Case {
    int left, top, right, bottom;
    Box solid;
    Box rect;
  };
  const Case cases[] = {
      {5, 7, 12, 9, {5, 7, 12, 9}, {5, 7, 11, 8}},
      {0, 0, 960, 600, {0, 0, 959, 599}, {0, 0, 959, 599}},
      {0, 0, 10, 600, {0, 0, 10, 599}, {0, 0, 9, 599}},
      {-20, 590, 3, 700, {0, 590, 3, 599}, {0, 590, 2, 599}},
  };
  for (const Case& c : cases) {
    Canvas solid = makeCanvas(960, 600);
    const Point quad[] = {
        {c.left, c.top}, {c.right, c.top}, {c.right, c.bottom}, {c.left, c.bottom}};
    rasterPolygon(solid, quad, 4, kInk, 1, kInk);
    EXPECT_EQ(drawnBox(solid), c.solid) << c.left << "," << c.top;
    EXPECT_EQ(drawnCount(solid),
              (c.solid.right - c.solid.left + 1) * (c.solid.bottom - c.solid.top + 1));
    Canvas rect = makeCanvas(960, 600);
    rasterFillRect(rect, c.left, c.top, c.right, c.bottom, kInk);
    EXPECT_EQ(drawnBox(rect), c.rect) << c.left << "," << c.top;
    EXPECT_EQ(drawnCount(rect),
              (c.rect.right - c.rect.left + 1) * (c.rect.bottom - c.rect.top + 1));
  }
}

TEST(RasterPolygon, FillRectOfNoAreaDrawsNothing) {
  Canvas canvas = makeCanvas(20, 20);
  rasterFillRect(canvas, 5, 5, 5, 10, kInk);
  rasterFillRect(canvas, 5, 5, 10, 5, kInk);
  rasterFillRect(canvas, 10, 10, 5, 5, kInk);
  EXPECT_EQ(drawnCount(canvas), 0);
}

// The shortcut for solid axis-aligned rectangles must give exactly what the fill and the outline
// give; a repeated first corner adds only an empty segment and takes the general path.
TEST(RasterPolygon, SolidRectangleShortcutMatchesTheGeneralPath) {
  struct Case {
    Point corners[4];
  };
  const Case cases[] = {
      {{{3, 4}, {17, 4}, {17, 11}, {3, 11}}},      // clockwise from top left
      {{{17, 11}, {3, 11}, {3, 4}, {17, 4}}},      // from the bottom right
      {{{3, 4}, {3, 11}, {17, 11}, {17, 4}}},      // down first
      {{{6, 2}, {6, 2}, {6, 15}, {6, 15}}},        // a vertical line
      {{{2, 9}, {18, 9}, {18, 9}, {2, 9}}},        // a horizontal line
      {{{7, 7}, {7, 7}, {7, 7}, {7, 7}}},          // one point
      {{{-5, -3}, {4, -3}, {4, 6}, {-5, 6}}},      // over the corner of the canvas
      {{{15, 15}, {30, 15}, {30, 30}, {15, 30}}},  // over the opposite corner
  };
  for (const Case& c : cases) {
    Canvas quick = makeCanvas(20, 20);
    rasterPolygon(quick, c.corners, 4, kInk, 1, kInk);
    Canvas general = makeCanvas(20, 20);
    const Point closed[] = {c.corners[0], c.corners[1], c.corners[2], c.corners[3], c.corners[0]};
    rasterPolygon(general, closed, 5, kInk, 1, kInk);
    EXPECT_EQ(picture(quick, 0, 0, 20, 20), picture(general, 0, 0, 20, 20))
        << c.corners[0].x << "," << c.corners[0].y;
  }
}

}  // namespace
