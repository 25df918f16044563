// The heads-up display of the level frames: hearts, counters, bars, magazine, hints, banner.
#pragma once

#include "raster/canvas.h"

// level is 1 or 2; the two variants differ in a few texts, sizes and the banner's place.
void drawHud(Canvas& canvas, int level);
