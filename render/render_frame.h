// The per-frame renderer: draws the screen that st names into the canvas, from scratch.
#pragma once

#include "raster/canvas.h"

void renderFrame(Canvas& canvas);
