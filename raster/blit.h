// Copying and stretching images with raster operations (nearest pixel, no averaging).
#pragma once

#include "raster/canvas.h"

// Stretches the source rectangle (sx, sy, sw, sh) of src onto (dx, dy, dw, dh) of dst with op,
// in the colour-on-colour mode: each destination pixel takes one source pixel. Clipped to both.
void stretchBlit(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& src, int sx, int sy,
                 int sw, int sh, RasterOp op);
