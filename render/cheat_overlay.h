// The two lines shown over the level frames while cheat mode is on.
#pragma once

#include "raster/canvas.h"

// Draws nothing unless cheat mode is on.
void drawCheatOverlay(Canvas& canvas);
