// The drawing toolkit: text placement, shapes with brush and pen, the sight ring and the eyes.
#include "render/toolkit.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "game/game.h"
#include "raster/shapes.h"
#include "raster/text.h"
#include "raster/utf16.h"

namespace {

constexpr double kRingRadius = 28.0;
constexpr int kRingSegments = 40;

std::vector<DrawnText>* drawnTexts = nullptr;

// The ring surrounds the reticle at the canvas centre.
Point ringPoint(double radius, double angle) {
  return {static_cast<int>(radius * std::cos(angle) + kReticleX),
          static_cast<int>(radius * std::sin(angle) + kReticleY)};
}

}  // namespace

int truncToInt(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

void drawText(Canvas& canvas, double x, double y, const char* text, int pixelSize, ColorRef color,
              int align) {
  if (drawnTexts != nullptr) {
    drawnTexts->push_back({text, truncToInt(x), truncToInt(y), pixelSize, color, align});
  }
  char16_t units[kMaxTextUnits + 1];
  const int length = utf8ToUtf16(text, units);
  if (length <= 0) return;
  const int width = measureTextWidth(units, length, pixelSize);
  // Widened, so that aligning text placed at the far end of the int range cannot overflow; the
  // text stays far off the canvas once held back within it.
  long long left = truncToInt(x);
  if (align == AlignRight) left -= width;
  if (align == AlignCenter) left -= width / 2;
  drawTextLine(canvas, static_cast<int>(std::max<long long>(left, INT_MIN)), truncToInt(y), units,
               length, pixelSize, color);
}

void noteDrawnTexts(std::vector<DrawnText>* list) {
  drawnTexts = list;
}

void centredText(Canvas& canvas, int x, int y, const char* text, int pixelSize, ColorRef color) {
  drawText(canvas, x, y, text, pixelSize, color, AlignCenter);
}

void fillPolygon(Canvas& canvas, const Point* points, int count, ColorRef fill, int penWidth,
                 ColorRef pen) {
  rasterPolygon(canvas, points, count, fill, penWidth, pen);
}

void fillEllipse(Canvas& canvas, int left, int top, int right, int bottom, ColorRef fill,
                 int penWidth, ColorRef pen) {
  rasterEllipse(canvas, left, top, right, bottom, fill, penWidth, pen);
}

void drawLine(Canvas& canvas, int x0, int y0, int x1, int y1, int width, ColorRef color) {
  rasterLine(canvas, x0, y0, x1, y1, width, color);
}

void fillRectangle(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color) {
  rasterFillRect(canvas, left, top, right, bottom, color);
}

// Forty solid quads of 9° each around the canvas centre, clockwise on screen from the right.
void drawSightRing(Canvas& canvas, int thickness, ColorRef color) {
  const double outer = kRingRadius + thickness / 2.0;
  const double inner = kRingRadius - thickness / 2.0;
  for (int i = 1; i <= kRingSegments; ++i) {
    const double a0 = (i - 1) * 2 * std::numbers::pi / kRingSegments;
    const double a1 = i * 2 * std::numbers::pi / kRingSegments;
    const Point corners[4] = {ringPoint(outer, a0), ringPoint(outer, a1), ringPoint(inner, a1),
                              ringPoint(inner, a0)};
    solidPolygon(canvas, corners, 4, color);
  }
}

// The fractions put the eyes over those of the level-1 enemy picture stretched into the box.
void drawEyePair(Canvas& canvas, int x, int y, int width, int height, ColorRef color) {
  const int top = y + static_cast<int>(0.259 * height);
  const int bottom = y + static_cast<int>(0.3 * height);
  solidEllipse(canvas, x + static_cast<int>(0.418 * width), top,
               x + static_cast<int>(0.484 * width), bottom, color);
  solidEllipse(canvas, x + static_cast<int>(0.512 * width), top,
               x + static_cast<int>(0.578 * width), bottom, color);
}

void solidPolygon(Canvas& canvas, const Point* points, int count, ColorRef color) {
  rasterPolygon(canvas, points, count, color, 1, color);
}

void solidQuad(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color) {
  const Point corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  rasterPolygon(canvas, corners, 4, color, 1, color);
}

void solidEllipse(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color) {
  rasterEllipse(canvas, left, top, right, bottom, color, 1, color);
}

// Corners in drawing order (left, top), (right, top), (right, bottom), (left, bottom).
void outlinedQuad(Canvas& canvas, int left, int top, int right, int bottom, ColorRef fill,
                  int penWidth, ColorRef pen) {
  const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  rasterPolygon(canvas, corners, 4, fill, penWidth, pen);
}
