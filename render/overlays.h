// Bands around the canvas edge: the hurt flash, the low-health border, and the shared band shape.
#pragma once

#include "raster/canvas.h"

// Top, bottom, left and right bands of the given width, in that order, each a solid quad.
void drawEdgeBands(Canvas& canvas, int width, ColorRef color);

// With less flashing the hurt flash and the muzzle flash are drawn at this part of their strength.
constexpr double kSoftFlashStrength = 0.5;

void drawHurtFlash(Canvas& canvas);
void drawLowHealthBorder(Canvas& canvas);
