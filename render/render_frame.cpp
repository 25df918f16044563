// The per-frame renderer: the blackout, then the screen that st names.
#include "render/render_frame.h"

#include "game/game.h"
#include "render/toolkit.h"

void renderFrame(Canvas& canvas) {
  if (game.scareTimer > 0) {
    solidQuad(canvas, 0, 0, kCanvasWidth, kCanvasHeight, 0x000000);
    return;
  }
}
