// Polygons (even-odd interior by exact edge stepping, then the pen's outline) and rectangle fills.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "raster/pen.h"
#include "raster/shapes.h"
#include "raster/span.h"
#include "raster/stepper.h"

namespace {

struct Edge {
  int64_t top;     // first row it crosses
  int64_t bottom;  // row after the last one
  CeilStepper x;   // first pixel centre on or right of the edge in the current row
};

// Reused between calls so that a frame of hundreds of polygons allocates nothing.
std::vector<Edge> edges;    // sorted by first row
std::vector<Edge*> active;  // the edges crossing the current row
std::vector<int64_t> crossings;

// Collects the non-horizontal edges over the rows first … end−1, each started at its first row.
void collectEdges(const Point* points, int count, int64_t first, int64_t end) {
  edges.clear();
  for (int i = 0; i < count; ++i) {
    Point upper = points[i];
    Point lower = points[(i + 1) % count];
    if (upper.y == lower.y) continue;
    if (upper.y > lower.y) std::swap(upper, lower);
    const int64_t top = std::max<int64_t>(upper.y, first);
    const int64_t bottom = std::min<int64_t>(lower.y, end);
    if (top >= bottom) continue;
    const int64_t dx = int64_t{lower.x} - upper.x;
    const int64_t dy = int64_t{lower.y} - upper.y;
    const Int128 start = Int128(upper.x) * dy + Int128(top - upper.y) * dx;
    edges.push_back({top, bottom, startCeil(start, dx, dy)});
  }
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
}

// The crossings of the current row in order, stepping each edge on to the next row.
void takeCrossings() {
  crossings.clear();
  for (Edge* e : active) {
    const int64_t x = e->x.value;
    stepCeil(e->x);
    size_t i = crossings.size();
    crossings.push_back(x);
    for (; i > 0 && crossings[i - 1] > x; --i) crossings[i] = crossings[i - 1];
    crossings[i] = x;
  }
}

// Rows first … end−1 (rows of box, the drawable box) crossed by the same two edges (most of
// every simple polygon): the span between them, whichever is on the left.
void fillBetweenTwo(Canvas& canvas, const PixelBox& box, Edge& a, Edge& b, int64_t first,
                    int64_t end, Pixel pixel) {
  CeilStepper left = a.x;
  CeilStepper right = b.x;
  for (int64_t y = first; y < end; ++y) {
    fillSpanWithin(canvas, box, y, std::min(left.value, right.value),
                   std::max(left.value, right.value), pixel);
    stepCeil(left);
    stepCeil(right);
  }
  a.x = left;
  b.x = right;
}

// Pixels on or right of a left edge and left of a right edge, pairing crossings even-odd. Rows
// go in bands over which the same edges cross.
void fillEvenOdd(Canvas& canvas, const Point* points, int count, Pixel pixel) {
  int64_t minX = points[0].x;
  int64_t maxX = points[0].x;
  int64_t minY = points[0].y;
  int64_t maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min<int64_t>(minX, points[i].x);
    maxX = std::max<int64_t>(maxX, points[i].x);
    minY = std::min<int64_t>(minY, points[i].y);
    maxY = std::max<int64_t>(maxY, points[i].y);
  }
  const PixelBox box = drawableBox(canvas);
  if (maxX <= box.left || minX >= box.right) return;
  const int64_t first = std::max<int64_t>(minY, box.top);
  const int64_t end = std::min<int64_t>(maxY, box.bottom);
  if (first >= end) return;
  collectEdges(points, count, first, end);
  active.clear();
  size_t next = 0;
  for (int64_t y = first; y < end;) {
    std::erase_if(active, [y](const Edge* e) { return e->bottom <= y; });
    for (; next < edges.size() && edges[next].top == y; ++next) active.push_back(&edges[next]);
    int64_t bandEnd = next < edges.size() ? edges[next].top : end;
    for (const Edge* e : active) bandEnd = std::min(bandEnd, e->bottom);
    if (active.size() == 2) {
      fillBetweenTwo(canvas, box, *active[0], *active[1], y, bandEnd, pixel);
      y = bandEnd;
      continue;
    }
    for (; y < bandEnd; ++y) {
      takeCrossings();
      for (size_t i = 0; i + 1 < crossings.size(); i += 2)
        fillSpanWithin(canvas, box, y, crossings[i], crossings[i + 1], pixel);
    }
  }
}

void strokeOutline(Canvas& canvas, const Point* points, int count, int penWidth, Pixel pixel) {
  for (int i = 0; i < count; ++i) {
    strokeSegment(canvas, points[i], points[(i + 1) % count], penWidth, pixel);
  }
}

// Four corners going round an axis-aligned rectangle, whichever way and from whichever corner.
bool isAxisAlignedQuad(const Point* p) {
  const bool acrossFirst =
      p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  const bool downFirst =
      p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  return acrossFirst || downFirst;
}

// The interior covers the box less its right column and bottom row, the 1-pixel outline the
// box's edge pixels: together every column and row of the box, both ends included. A box
// shrunk to one point has no interior and an outline of zero-length segments, so nothing.
void fillSolidAxisQuad(Canvas& canvas, const Point* p, Pixel pixel) {
  const int64_t left = std::min(p[0].x, p[2].x);
  const int64_t right = std::max(p[0].x, p[2].x);
  const int64_t top = std::min(p[0].y, p[2].y);
  const int64_t bottom = std::max(p[0].y, p[2].y);
  if (left == right && top == bottom) return;
  fillBox(canvas, left, top, right + 1, bottom + 1, pixel);
}

}  // namespace

void rasterPolygon(Canvas& canvas, const Point* points, int count, ColorRef fill, int penWidth,
                   ColorRef pen) {
  if (points == nullptr || count < 2 || canvas.pixels.empty()) return;
  const Pixel fillPixel = pixelFromColorRef(fill);
  if (count == 4 && fill == pen && penWidth <= 1 && isAxisAlignedQuad(points)) {
    fillSolidAxisQuad(canvas, points, fillPixel);
    return;
  }
  fillEvenOdd(canvas, points, count, fillPixel);
  strokeOutline(canvas, points, count, penWidth, pixelFromColorRef(pen));
}

void rasterFillRect(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color) {
  fillBox(canvas, left, top, right, bottom, pixelFromColorRef(color));
}
