// The heads-up display of the level frames: hearts, counters, bars, magazine, hints, banner.
#pragma once

#include "raster/canvas.h"

// The top bar covers rows 0 … kTopBarBottom of every level frame, whatever lies beneath.
constexpr int kTopBarBottom = 46;

// level is 1 or 2; the two variants differ in a few texts, sizes and the banner's place.
void drawHud(Canvas& canvas, int level);
