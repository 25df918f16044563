// Bands around the canvas edge: the hurt flash, the low-health border, and the shared band shape.
#pragma once

#include "raster/canvas.h"

// Top, bottom, left and right bands of the given width, in that order, each a solid quad.
void drawEdgeBands(Canvas& canvas, int width, ColorRef color);

void drawHurtFlash(Canvas& canvas);
void drawLowHealthBorder(Canvas& canvas);
