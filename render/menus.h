// The five screens that are not levels: title, death, settings, level cleared and ending.
#pragma once

#include "raster/canvas.h"

void drawTitleScreen(Canvas& canvas);
// Draws 72 values from the shared random source for its specks, every frame.
void drawDeadScreen(Canvas& canvas);
void drawSettingsScreen(Canvas& canvas);
void drawLevelClearedScreen(Canvas& canvas);
void drawEndingScreen(Canvas& canvas);
