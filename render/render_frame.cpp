// The per-frame renderer: the jump-scare blackout, then the screen that st names.
#include "render/render_frame.h"

#include "game/game.h"
#include "render/level_frame.h"
#include "render/menus.h"
#include "render/options_screen.h"
#include "render/scare.h"
#include "render/toolkit.h"

void renderFrame(Canvas& canvas) {
  // The blackout belongs to the level screens: scareTimer only runs down there, so a level that
  // ends during it must not leave the next screen black until the next reset.
  if (onLevel() && game.scareTimer > 0) {
    drawScareBlackout(canvas);
    return;
  }
  switch (game.st) {
    case Title:
      drawTitleScreen(canvas);
      break;
    case Dead:
      drawDeadScreen(canvas);
      break;
    case Settings:
      drawSettingsScreen(canvas);
      break;
    case LevelCleared:
      drawLevelClearedScreen(canvas);
      break;
    case Ending:
      drawEndingScreen(canvas);
      break;
    case OptionsScreen:
      drawOptionsScreen(canvas);
      break;
    case Level1:
    case Level2:
      drawLevelFrame(canvas);
      break;
  }
}
