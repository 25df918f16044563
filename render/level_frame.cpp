// The level frame, composed bottom to top from the layers of the level screens.
#include "render/level_frame.h"

#include "game/game.h"
#include "render/backdrop.h"
#include "render/captions.h"
#include "render/cheat_overlay.h"
#include "render/hud.h"
#include "render/overlays.h"
#include "render/scare.h"
#include "render/scene.h"
#include "render/sprites.h"
#include "render/timer.h"
#include "render/weapon_view.h"

// Pixels that a later layer covers whole are not drawn: the heads-up display's top bar hides the
// layers beneath it, and level 1's darkness hides all of the room but what the light shows.
void drawLevelFrame(Canvas& canvas, ShakeDraws shakeDraws) {
  bool level1 = game.st == Level1;
  const PixelBox belowTopBar{0, kTopBarBottom + 1, kCanvasWidth, kCanvasHeight};
  canvas.clip = level1 ? intersection(belowTopBar, lightBox()) : belowTopBar;
  drawBackdrop(canvas);
  canvas.clip = belowTopBar;
  if (level1) {
    drawLevel1Scene(canvas);
  } else {
    drawLevel2Scene(canvas);
  }
  drawWeaponView(canvas, shakeDraws);
  drawThreatBorder(canvas);
  canvas.clip = PixelBox{};
  drawHud(canvas, level1 ? 1 : 2);
  drawTimer(canvas);
  if (game.hurtFlashTimer > 0) drawHurtFlash(canvas);
  // Drawn after the hurt flash so that both show at once.
  if (game.hearts == 1 && game.playerDead == 0) drawLowHealthBorder(canvas);
  drawCheatOverlay(canvas);
  // The face is opaque and covers everything below it.
  if (game.jump > 0) drawScareFace(canvas);
  drawCaptions(canvas);
}
