// Drawing a layer at part of its strength: the canvas is kept before the layer is drawn, and
// afterwards every pixel the layer changed is mixed back toward the kept one in linear light, so
// the change the layer makes to the relative luminance scales with the strength.
#pragma once

#include "raster/canvas.h"

// Keeps the canvas as it is now, before a layer is drawn over it.
void keepCanvasBeforeLayer(const Canvas& canvas);

// Leaves strength (0..1) of the change made since keepCanvasBeforeLayer: 1 keeps the layer as
// drawn, 0 brings the kept canvas back.
void mixLayerAtStrength(Canvas& canvas, double strength);

// A pixel's relative luminance (0 black … 1 white) from its sRGB red, green and blue.
double relativeLuminance(Pixel pixel);
