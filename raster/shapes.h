// Filled polygons and ellipses with pens, lines and rectangle fills, clipped to the drawable box.
#pragma once

#include "raster/canvas.h"

// Interior by the even-odd rule (pixel centres at integer coordinates: on or right of a left
// edge, left of a right edge; rows from an edge's top inclusive to its bottom exclusive), then
// the closed outline with the pen. A 1-pixel pen leaves out each segment's last pixel; wider
// pens widen the path with round caps and joins.
void rasterPolygon(Canvas& canvas, const Point* points, int count, ColorRef fill, int penWidth,
                   ColorRef pen);

// The ellipse inscribed in (left, top, right, bottom), right and bottom edges excluded, filled
// and then outlined with the pen.
void rasterEllipse(Canvas& canvas, int left, int top, int right, int bottom, ColorRef fill,
                   int penWidth, ColorRef pen);

// A line from (x0, y0) to (x1, y1). Width 1: diamond-exit rule, last pixel left out.
void rasterLine(Canvas& canvas, int x0, int y0, int x1, int y1, int width, ColorRef color);

// Columns left..right-1, rows top..bottom-1.
void rasterFillRect(Canvas& canvas, int left, int top, int right, int bottom, ColorRef color);
