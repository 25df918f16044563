// Pen strokes of single segments: the 1-pixel diamond-exit walk and the round-capped wide pen.
#include "raster/pen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "raster/span.h"
#include "raster/stepper.h"

namespace {

// Steps along the major axis; step k sets major0 + k·sign and minor0 + ceil((2k·dMinor − len) /
// 2len). The ceiling puts a tie on the smaller minor coordinate: the upper pixel of a shallow line,
// the left pixel of a steep one. Only the steps over the drawable box are walked.
void walkLine(Canvas& canvas, int64_t major0, int64_t minor0, int64_t dMajor, int64_t dMinor,
              bool steep, Pixel pixel) {
  const int64_t len = dMajor < 0 ? -dMajor : dMajor;
  const int64_t sign = dMajor < 0 ? -1 : 1;
  const PixelBox box = drawableBox(canvas);
  const int64_t majorLow = steep ? box.top : box.left;
  const int64_t majorHigh = steep ? box.bottom : box.right;
  const int64_t minorLow = steep ? box.left : box.top;
  const int64_t minorHigh = steep ? box.right : box.bottom;
  int64_t first = sign > 0 ? majorLow - major0 : major0 - majorHigh + 1;
  int64_t end = sign > 0 ? majorHigh - major0 : major0 - majorLow + 1;
  first = std::max<int64_t>(first, 0);
  end = std::min(end, len);  // the last pixel, step len, is never set
  if (first >= end) return;
  CeilStepper minor = startCeil(Int128(2 * first) * dMinor - len, 2 * dMinor, 2 * len);
  for (int64_t k = first; k < end; ++k, stepCeil(minor)) {
    const int64_t m = major0 + k * sign;
    const int64_t n = minor0 + minor.value;
    if (n < minorLow || n >= minorHigh) continue;
    canvas.pixels[steep ? m * canvas.width + n : n * canvas.width + m] = pixel;
  }
}

// One segment widened by radius r: the two end disks and the band between them. With
// u = x − x0 and v = y − y0, a row's cut through the band is where u lies within
// v·slope ± halfWidth (within r of the line) and within v·footSlope + footLo … footHi (the
// foot of the perpendicular between the ends).
struct Capsule {
  double x0, y0, x1, y1;
  double r;
  double dx, dy;
  double len2;  // squared length; 0 leaves only a disk
  double slope, halfWidth;
  double footSlope, footLo, footHi;
};

Capsule makeCapsule(Point a, Point b, double r) {
  Capsule c{};
  c.x0 = a.x;
  c.y0 = a.y;
  c.x1 = b.x;
  c.y1 = b.y;
  c.r = r;
  c.dx = c.x1 - c.x0;
  c.dy = c.y1 - c.y0;
  c.len2 = c.dx * c.dx + c.dy * c.dy;
  if (c.dy != 0) {
    c.slope = c.dx / c.dy;
    c.halfWidth = std::fabs(r * std::sqrt(c.len2) / c.dy);
  }
  if (c.dx != 0) {
    c.footSlope = -c.dy / c.dx;
    c.footLo = std::min(0.0, c.len2 / c.dx);
    c.footHi = std::max(0.0, c.len2 / c.dx);
  }
  return c;
}

// Widens [lo, hi] by the chord of the disk of radius r around (cx, cy) at row y.
void addDisk(double cx, double cy, double r, double y, double& lo, double& hi) {
  const double dy = y - cy;
  if (dy < -r || dy > r) return;
  const double half = std::sqrt(r * r - dy * dy);
  lo = std::min(lo, cx - half);
  hi = std::max(hi, cx + half);
}

// Widens [lo, hi] by the row's cut through the band.
void addBand(const Capsule& c, double y, double& lo, double& hi) {
  if (c.len2 == 0) return;
  const double v = y - c.y0;
  double uMin = -INFINITY;
  double uMax = INFINITY;
  if (c.dy == 0) {
    if (std::fabs(v) > c.r) return;
  } else {
    uMin = v * c.slope - c.halfWidth;
    uMax = v * c.slope + c.halfWidth;
  }
  if (c.dx == 0) {
    if (v * c.dy < 0 || v * c.dy > c.len2) return;
  } else {
    uMin = std::max(uMin, v * c.footSlope + c.footLo);
    uMax = std::min(uMax, v * c.footSlope + c.footHi);
  }
  if (uMin > uMax) return;
  lo = std::min(lo, c.x0 + uMin);
  hi = std::max(hi, c.x0 + uMax);
}

// The first whole coordinate at or after v, held within low … high (both 0 or more). Truncating
// 2^20 − v (positive there) takes its floor without a comparison; it can differ from the exact
// ceiling only within 2^-32 of a whole number, far below the rounding of the geometry.
int64_t ceilWithin(double v, int64_t low, int64_t high) {
  constexpr double kOffset = 1 << 20;
  const double held = std::clamp(v, static_cast<double>(low), static_cast<double>(high));
  return static_cast<int64_t>(kOffset) - static_cast<int64_t>(kOffset - held);
}

}  // namespace

void strokeThinSegment(Canvas& canvas, Point a, Point b, Pixel pixel) {
  const int64_t dx = int64_t{b.x} - a.x;
  const int64_t dy = int64_t{b.y} - a.y;
  if (dx == 0 && dy == 0) return;
  // Level and upright lines (a backdrop's scan lines, a floor's seams) are runs: the same pixels
  // as the walk below, from the start up to but not including the end, set a row at a time.
  if (dy == 0) {
    fillSpan(canvas, a.y, dx > 0 ? a.x : int64_t{b.x} + 1, dx > 0 ? b.x : int64_t{a.x} + 1, pixel);
    return;
  }
  if (dx == 0) {
    fillBox(canvas, a.x, dy > 0 ? a.y : int64_t{b.y} + 1, int64_t{a.x} + 1,
            dy > 0 ? b.y : int64_t{a.y} + 1, pixel);
    return;
  }
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
    walkLine(canvas, a.x, a.y, dx, dy, false, pixel);
  else
    walkLine(canvas, a.y, a.x, dy, dx, true, pixel);
}

void strokeWideSegment(Canvas& canvas, Point a, Point b, int width, Pixel pixel) {
  const Capsule c = makeCapsule(a, b, width / 2.0);
  const PixelBox box = drawableBox(canvas);
  // A stroke wholly left or right of the drawable box costs nothing (the spare pixel covers the
  // rounding of the caps' square roots).
  if (std::max(c.x0, c.x1) + c.r + 1 < box.left || std::min(c.x0, c.x1) - c.r - 1 >= box.right)
    return;
  if (box.left >= box.right || box.top >= box.bottom) return;
  const int64_t first = ceilWithin(std::min(c.y0, c.y1) - c.r, box.top, box.bottom);
  const int64_t end = ceilWithin(std::max(c.y0, c.y1) + c.r, box.top, box.bottom);
  for (int64_t row = first; row < end; ++row) {
    const double y = static_cast<double>(row);
    double lo = INFINITY;
    double hi = -INFINITY;
    addDisk(c.x0, c.y0, c.r, y, lo, hi);
    addDisk(c.x1, c.y1, c.r, y, lo, hi);
    addBand(c, y, lo, hi);
    if (!(lo < hi)) continue;
    fillSpanWithin(canvas, box, row, ceilWithin(lo, box.left, box.right),
                   ceilWithin(hi, box.left, box.right), pixel);
  }
}

void strokeSegment(Canvas& canvas, Point a, Point b, int width, Pixel pixel) {
  if (width <= 1) {
    strokeThinSegment(canvas, a, b, pixel);
  } else {
    strokeWideSegment(canvas, a, b, width, pixel);
  }
}
