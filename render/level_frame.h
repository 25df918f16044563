// The level frame: backdrop, scene, weapon view, heads-up display and the overlays over them.
#pragma once

#include "raster/canvas.h"

// Draws the whole frame of Level1 or Level2 from the game state, bottom layer first.
void drawLevelFrame(Canvas& canvas);
