// The jump scare's face and blackout, cut in at once or, with less flashing, faded.
#include "render/scare.h"

#include <algorithm>

#include "game/game.h"
#include "game/view_options.h"
#include "render/layer_strength.h"
#include "render/level_frame.h"
#include "render/sprites.h"
#include "render/toolkit.h"

namespace {

double fadeIn(double secondsIn) {
  return std::clamp(secondsIn / kScareFadeTime, 0.0, 1.0);
}

void drawFaceAtStrength(Canvas& canvas, double strength) {
  keepCanvasBeforeLayer(canvas);
  drawFaceOverlay(canvas);
  mixLayerAtStrength(canvas, strength);
}

void drawBlack(Canvas& canvas) {
  solidQuad(canvas, 0, 0, kCanvasWidth, kCanvasHeight, 0x000000);
}

}  // namespace

void drawScareFace(Canvas& canvas) {
  if (!viewOptions.lessFlashing) {
    drawFaceOverlay(canvas);
    return;
  }
  drawFaceAtStrength(canvas, fadeIn(kScareWarning - game.jump));
}

// Less flashing: the face fades into black, the black holds, then it lifts off the level, whose
// frame is drawn without the gun shake's random draws, since the game itself draws none here.
void drawScareBlackout(Canvas& canvas) {
  drawBlack(canvas);
  if (!viewOptions.lessFlashing) return;
  const double secondsIn = kScareBlackout - game.scareTimer;
  if (secondsIn < kScareFadeTime) {
    drawFaceAtStrength(canvas, 1 - fadeIn(secondsIn));
  } else if (game.scareTimer < kScareFadeTime) {
    drawLevelFrame(canvas, ShakeDraws::Left);
    keepCanvasBeforeLayer(canvas);
    drawBlack(canvas);
    mixLayerAtStrength(canvas, fadeIn(game.scareTimer));
  }
}
