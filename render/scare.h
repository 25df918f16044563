// The jump scare as drawn: the enemy's face over the level while the warning runs, then the
// blackout. With less flashing both fade in and out instead of cutting.
#pragma once

#include "raster/canvas.h"

// The fades of less flashing last this long, so at 60 frames a second the face or the blackout
// changes the canvas's relative luminance by at most 1/24 from one frame to the next.
constexpr double kScareFadeTime = 0.4;

// The face over the level frame already drawn (only while the warning runs).
void drawScareFace(Canvas& canvas);

// The whole frame of a level screen while the blackout runs.
void drawScareBlackout(Canvas& canvas);
