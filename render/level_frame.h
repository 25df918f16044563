// The level frame: backdrop, scene, weapon view, heads-up display and the overlays over them.
#pragma once

#include "raster/canvas.h"

// Whether drawing a level frame takes the gun shake's random draws from the shared source, as
// every frame the game shows does; a frame drawn where the game shows none leaves them, so the
// game's sequence of draws stays as it is.
enum class ShakeDraws { Taken, Left };

// Draws the whole frame of Level1 or Level2 from the game state, bottom layer first.
void drawLevelFrame(Canvas& canvas, ShakeDraws shakeDraws = ShakeDraws::Taken);
