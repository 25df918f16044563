// The level scene layer: level 1's darkness and Z19, level 2's VOK, cover and ducking view.
#pragma once

#include "raster/canvas.h"

void drawLevel1Scene(Canvas& canvas);

// The smallest box holding every pixel that level 1's darkness leaves uncovered: empty with the
// flashlight off.
PixelBox lightBox();
void drawLevel2Scene(Canvas& canvas);

// Both enemies breathe: their pictures grow and shrink by 6 % with animClock.
double breathingScale();
