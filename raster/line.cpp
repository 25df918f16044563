// Straight lines with a pen of any width.
#include "raster/pen.h"
#include "raster/shapes.h"

void rasterLine(Canvas& canvas, int x0, int y0, int x1, int y1, int width, ColorRef color) {
  strokeSegment(canvas, {x0, y0}, {x1, y1}, width, pixelFromColorRef(color));
}
