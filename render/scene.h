// The level scene layer: level 1's darkness and Z19, level 2's VOK, cover and ducking view.
#pragma once

#include "raster/canvas.h"

// Z19's place and size this frame. The centre uses the same expressions as the level-1 hit
// test, so what lies under the reticle is what a shot tests.
struct StalkerPose {
  double cx, cy;  // centre
  double pw;      // wind-up progress 0..1
  double q;       // lunge progress 0..1
  double dx, dy;  // wind-up and lunge offset of the picture
  double x0, y0;  // picture's top-left corner
  int width, height;
};
StalkerPose stalkerPose();

// VOK's centre this frame, with the expressions of the level-2 hit test.
struct SceneCentre {
  double x, y;
};
SceneCentre gunmanCentre();

// The flashlight's centre column; it follows the view pan at 0.35 of its amount.
double lightColumn();

void drawLevel1Scene(Canvas& canvas);
void drawLevel2Scene(Canvas& canvas);
