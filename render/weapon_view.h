// The player's own view over the level scene: the gun, its lamp, shell, flash and the reticle,
// and the red threat border while an enemy is about to strike.
#pragma once

#include "raster/canvas.h"

// The gun picture's rectangle for a given aimBlend, before recoil, pump and shake.
PixelRect gunPlacement(double aimBlend);

// Draws the dodge pose, or the gun with its extras and the reticle. While the screen shakes
// (and no dodge step runs) it takes two draws from the shared random source.
void drawWeaponView(Canvas& canvas);

// Red bands around the canvas during Z19's wind-up or VOK's aim; nothing otherwise.
void drawThreatBorder(Canvas& canvas);
