// The options screen: drawn from the options table, a row each, the cursor's row lit.
#pragma once

#include "raster/canvas.h"

void drawOptionsScreen(Canvas& canvas);
