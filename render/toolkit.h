// The drawing toolkit every screen uses: text, polygons, ellipses, lines, rectangles, the sight
// ring and the eye pair. Coordinates are canvas pixels; doubles are truncated toward zero.
#pragma once

#include <string>
#include <vector>

#include "raster/canvas.h"

enum TextAlign : int { AlignLeft = 0, AlignCenter = 1, AlignRight = 2 };

// Truncation toward zero, held within the int range (and 0 for a NaN): how a coordinate in
// doubles becomes a pixel.
int truncToInt(double v);

// One line of text with its top at y; x is its left end, centre or right end by align (any other
// align behaves as left). pixelSize is the em height.
void drawText(Canvas& canvas, double x, double y, const char* text, int pixelSize, ColorRef color,
              int align);
void centredText(Canvas& canvas, int x, int y, const char* text, int pixelSize, ColorRef color);

// One text as drawText was asked to draw it, whether or not any of it fell on the canvas.
struct DrawnText {
  std::string text;
  int x;
  int y;
  int pixelSize;
  ColorRef color;
  int align;
};
// While a list is given, every drawText call is also noted in it, in order, so a screen's texts
// can be read as texts rather than guessed from pixels; nullptr stops the noting.
void noteDrawnTexts(std::vector<DrawnText>* list);
void fillPolygon(Canvas& canvas, const Point* points, int count, ColorRef fill, int penWidth,
                 ColorRef pen);
void fillEllipse(Canvas& canvas, int left, int top, int right, int bottom, ColorRef fill,
                 int penWidth, ColorRef pen);
void drawLine(Canvas& canvas, int x0, int y0, int x1, int y1, int width, ColorRef color);
void fillRectangle(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color);
void drawSightRing(Canvas& canvas, int thickness, ColorRef color);
void drawEyePair(Canvas& canvas, int x, int y, int width, int height, ColorRef color);

// A solid shape: filled and outlined with a 1-pixel pen of the same colour.
void solidPolygon(Canvas& canvas, const Point* points, int count, ColorRef color);
void solidQuad(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color);
void solidEllipse(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color);
// A rectangle given by its corners, filled and outlined with a pen of its own colour and width.
void outlinedQuad(Canvas& canvas, int left, int top, int right, int bottom, ColorRef fill,
                  int penWidth, ColorRef pen);
