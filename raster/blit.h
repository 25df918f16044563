// Copying and stretching images with raster operations (nearest pixel, no averaging).
#pragma once

#include <span>

#include "raster/canvas.h"

// Stretches the source rectangle (sx, sy, sw, sh) of src onto (dx, dy, dw, dh) of dst with op,
// in the colour-on-colour mode: each destination pixel takes one source pixel. Clipped to both
// images and to dst's clip box.
void stretchBlit(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& src, int sx, int sy,
                 int sw, int sh, RasterOp op);

// A picture with transparency held in one image, keyed: each pixel is the picture's colour, or
// kShowThrough where the destination shows through.
constexpr Pixel kShowThrough = 0xFFFFFFFF;

// Draws a keyed picture: the same pixels as an And blit of its mask (black where opaque, white
// elsewhere) followed by an Xor blit of its colour (black where transparent) over the same
// rectangles, in one pass over the destination that fetches each source pixel once. The
// destination pixels whose source pixel lies in none of parts (boxes that share no pixel) are
// left alone: a picture whose opaque pixels all lie in parts draws the same in less time.
void stretchBlitKeyed(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& keyed, int sx,
                      int sy, int sw, int sh, std::span<const PixelBox> parts);

// The same with one part, by default the whole picture.
void stretchBlitKeyed(Canvas& dst, int dx, int dy, int dw, int dh, const Canvas& keyed, int sx,
                      int sy, int sw, int sh, const PixelBox& part = PixelBox{});
