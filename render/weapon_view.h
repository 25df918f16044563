// The player's own view over the level scene: the gun, its lamp, shell, flash and the reticle,
// and the red threat border while an enemy is about to strike.
#pragma once

#include "raster/canvas.h"
#include "render/level_frame.h"

// The gun picture's rectangle for a given aimBlend, before recoil, pump and shake.
PixelRect gunPlacement(double aimBlend);

// Draws the dodge pose, or the gun with its extras and the reticle. While the screen shakes
// (and no dodge step runs) it takes two draws from the shared random source when shakeDraws
// says so; with no screen shake the draws are still taken but the gun stays in place.
void drawWeaponView(Canvas& canvas, ShakeDraws shakeDraws = ShakeDraws::Taken);

// Red bands around the canvas during Z19's wind-up or VOK's aim; nothing otherwise.
void drawThreatBorder(Canvas& canvas);
