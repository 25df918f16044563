// The cheat reminder and the line of live debug values, over the level frames in cheat mode.
#include "render/cheat_overlay.h"

#include <cstdio>

#include "game/game.h"
#include "game/texts.h"
#include "render/toolkit.h"

void drawCheatOverlay(Canvas& canvas) {
  if (!game.cheatMode) return;
  drawText(canvas, 20, 76, textOf(TextId::CheatReminder), 14, 0x0096FF78, AlignLeft);
  char values[160];
  std::snprintf(values, sizeof values, "st=%d mx=%.0f sw=%.1f lv=%.1f jump=%.1f rt=%.1f sens=%.1f",
                static_cast<int>(game.st), game.mx, game.sw, game.lv, game.jump, game.rt,
                game.sens);
  drawText(canvas, 20, 98, values, 12, 0x00708A5C, AlignLeft);
}
