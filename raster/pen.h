// Pen strokes of single segments, shared by lines and polygon outlines.
#pragma once

#include "raster/canvas.h"

// The 1-pixel pen: diamond-exit pixels from a to b, b's own pixel left out.
void strokeThinSegment(Canvas& canvas, Point a, Point b, Pixel pixel);

// A pen wider than one pixel: every pixel centre within width/2 of the segment (round caps),
// rows and columns half-open like a polygon's interior. No pixel is left out at the end.
void strokeWideSegment(Canvas& canvas, Point a, Point b, int width, Pixel pixel);

// A segment with a pen of the given width: the 1-pixel pen for widths up to 1, the wide pen above.
void strokeSegment(Canvas& canvas, Point a, Point b, int width, Pixel pixel);
