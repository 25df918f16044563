// Bands around the canvas edge: the hurt flash, the low-health border, and the shared band shape.
#include "render/overlays.h"

#include "game/game.h"
#include "game/view_options.h"
#include "render/layer_strength.h"
#include "render/toolkit.h"

// The four bands overlap in the corner squares, which is harmless because each quad is solid and
// has the same colour.
void drawEdgeBands(Canvas& canvas, int width, ColorRef color) {
  solidQuad(canvas, 0, 0, kCanvasWidth, width, color);
  solidQuad(canvas, 0, kCanvasHeight - width, kCanvasWidth, kCanvasHeight, color);
  solidQuad(canvas, 0, 0, width, kCanvasHeight, color);
  solidQuad(canvas, kCanvasWidth - width, 0, kCanvasWidth, kCanvasHeight, color);
}

void drawHurtFlash(Canvas& canvas) {
  if (!viewOptions.lessFlashing) {
    drawEdgeBands(canvas, 10, 0x00008A);
    return;
  }
  // The canvas must be kept before the bands go on, since the mix blends them with that copy at
  // half strength.
  keepCanvasBeforeLayer(canvas);
  drawEdgeBands(canvas, 10, 0x00008A);
  mixLayerAtStrength(canvas, kSoftFlashStrength);
}

// Ignores the less-flashing option, and its 6 pixels lie wholly within the hurt flash's 10.
void drawLowHealthBorder(Canvas& canvas) {
  drawEdgeBands(canvas, 6, 0x00007A);
}
