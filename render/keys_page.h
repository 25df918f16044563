// The options screen's page of keys: a row for each action with its two keys, the rows of the
// default and left-handed keys, and at the foot what the last binding swapped.
#pragma once

#include "raster/canvas.h"

void drawKeysPage(Canvas& canvas);
