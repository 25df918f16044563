// The room behind a level scene: the level-1 machine room or the level-2 hall.
#pragma once

#include "raster/canvas.h"

// Covers the whole canvas; pans with three tenths of the horizontal view offset.
void drawBackdrop(Canvas& canvas);
