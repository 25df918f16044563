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
// the left pixel of a steep one. Only the steps over the canvas are walked.
void walkLine(Canvas& canvas, int64_t major0, int64_t minor0, int64_t dMajor, int64_t dMinor,
              bool steep, Pixel pixel) {
  const int64_t len = dMajor < 0 ? -dMajor : dMajor;
  const int64_t sign = dMajor < 0 ? -1 : 1;
  const int64_t majorLimit = steep ? canvas.height : canvas.width;
  const int64_t minorLimit = steep ? canvas.width : canvas.height;
  int64_t first = sign > 0 ? -major0 : major0 - majorLimit + 1;
  int64_t end = sign > 0 ? majorLimit - major0 : major0 + 1;
  first = std::max<int64_t>(first, 0);
  end = std::min(end, len);  // the last pixel, step len, is never set
  if (first >= end) return;
  CeilStepper minor = startCeil(Int128(2 * first) * dMinor - len, 2 * dMinor, 2 * len);
  for (int64_t k = first; k < end; ++k, stepCeil(minor)) {
    const int64_t m = major0 + k * sign;
    const int64_t n = minor0 + minor.value;
    if (n < 0 || n >= minorLimit) continue;
    canvas.pixels[steep ? m * canvas.width + n : n * canvas.width + m] = pixel;
  }
}

// Widens [lo, hi] by the chord of the disk of radius r around (cx, cy) at row y.
void addDisk(double cx, double cy, double r, double y, double& lo, double& hi) {
  const double dy = y - cy;
  if (dy < -r || dy > r) return;
  const double half = std::sqrt(r * r - dy * dy);
  lo = std::min(lo, cx - half);
  hi = std::max(hi, cx + half);
}

// Widens [lo, hi] by the row's cut through the band of points within r of the segment whose
// foot lies between its ends (u = x − x0, v = y − y0).
void addBand(double x0, double y0, double dx, double dy, double r, double y, double& lo,
             double& hi) {
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return;
  const double reach = r * std::sqrt(len2);
  const double v = y - y0;
  double uMin = -INFINITY;
  double uMax = INFINITY;
  // Distance from the line: |u·dy − v·dx| ≤ reach.
  if (dy == 0) {
    if (std::fabs(v * dx) > reach) return;
  } else {
    const double a = (v * dx - reach) / dy;
    const double b = (v * dx + reach) / dy;
    uMin = std::min(a, b);
    uMax = std::max(a, b);
  }
  // Foot between the ends: 0 ≤ u·dx + v·dy ≤ len2.
  if (dx == 0) {
    if (v * dy < 0 || v * dy > len2) return;
  } else {
    const double a = -v * dy / dx;
    const double b = (len2 - v * dy) / dx;
    uMin = std::max(uMin, std::min(a, b));
    uMax = std::min(uMax, std::max(a, b));
  }
  if (uMin > uMax) return;
  lo = std::min(lo, x0 + uMin);
  hi = std::max(hi, x0 + uMax);
}

// The first whole coordinate at or after v, held within a little beyond the canvas.
int64_t ceilWithin(double v, int64_t limit) {
  return static_cast<int64_t>(std::ceil(std::clamp(v, -2.0, static_cast<double>(limit) + 2)));
}

}  // namespace

void strokeThinSegment(Canvas& canvas, Point a, Point b, Pixel pixel) {
  const int64_t dx = int64_t{b.x} - a.x;
  const int64_t dy = int64_t{b.y} - a.y;
  if (dx == 0 && dy == 0) return;
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy))
    walkLine(canvas, a.x, a.y, dx, dy, false, pixel);
  else
    walkLine(canvas, a.y, a.x, dy, dx, true, pixel);
}

void strokeWideSegment(Canvas& canvas, Point a, Point b, int width, Pixel pixel) {
  const double r = width / 2.0;
  const double x0 = a.x, y0 = a.y, x1 = b.x, y1 = b.y;
  const int64_t first = std::max<int64_t>(ceilWithin(std::min(y0, y1) - r, canvas.height), 0);
  const int64_t end =
      std::min<int64_t>(ceilWithin(std::max(y0, y1) + r, canvas.height), canvas.height);
  for (int64_t row = first; row < end; ++row) {
    const double y = static_cast<double>(row);
    double lo = INFINITY;
    double hi = -INFINITY;
    addDisk(x0, y0, r, y, lo, hi);
    addDisk(x1, y1, r, y, lo, hi);
    addBand(x0, y0, x1 - x0, y1 - y0, r, y, lo, hi);
    if (!(lo < hi)) continue;
    fillSpan(canvas, row, ceilWithin(lo, canvas.width), ceilWithin(hi, canvas.width), pixel);
  }
}
