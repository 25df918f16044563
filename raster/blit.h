// Copying and stretching images with raster operations (nearest pixel, no averaging).
#pragma once

#include <span>

#include "raster/canvas.h"

// Stretches the source rectangle (sx, sy, sw, sh) of src onto (dx, dy, dw, dh) of dst with op,
// in the colour-on-colour mode: each destination pixel takes one source pixel. Clipped to both
// images and to dst's clip box.
void stretchBlit(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& src, int sx, int sy,
                 int sw, int sh, RasterOp op);

// The same pixels as an And blit of mask followed by an Xor blit of color over the same
// rectangles (a picture drawn with transparency), in one pass over the destination. The
// destination pixels whose source pixel lies in none of parts (boxes that share no pixel) are
// left alone: a picture whose opaque pixels all lie in parts draws the same in less time. Mask
// and colour images of different sizes draw nothing.
void stretchBlitMasked(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& mask,
                       const Canvas& color, int sx, int sy, int sw, int sh,
                       std::span<const PixelBox> parts);

// The same with one part, by default the whole picture.
void stretchBlitMasked(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& mask,
                       const Canvas& color, int sx, int sy, int sw, int sh,
                       const PixelBox& part = PixelBox{});
