// The level frame, composed bottom to top from the layers of the level screens.
#include "render/level_frame.h"

#include "game/game.h"
#include "render/backdrop.h"
#include "render/cheat_overlay.h"
#include "render/hud.h"
#include "render/overlays.h"
#include "render/scene.h"
#include "render/sprites.h"
#include "render/weapon_view.h"

void drawLevelFrame(Canvas& canvas) {
  bool level1 = game.st == Level1;
  // Level 1's darkness covers all of the room but what the light shows, so only that is drawn.
  if (level1) canvas.clip = lightBox();
  drawBackdrop(canvas);
  canvas.clip = PixelBox{};
  if (level1) {
    drawLevel1Scene(canvas);
  } else {
    drawLevel2Scene(canvas);
  }
  drawWeaponView(canvas);
  drawThreatBorder(canvas);
  drawHud(canvas, level1 ? 1 : 2);
  if (game.hurtFlashTimer > 0) drawHurtFlash(canvas);
  // Drawn after the hurt flash so that both show at once.
  if (game.hearts == 1 && game.playerDead == 0) drawLowHealthBorder(canvas);
  drawCheatOverlay(canvas);
  // The face is opaque and covers everything below it.
  if (game.jump > 0) drawFaceOverlay(canvas);
}
