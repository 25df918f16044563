// Level 2's scene layer: VOK with his halo and hit ring, the cover as it wears down and breaks,
// and the close-up of the barricade while the player ducks.
#include <cmath>

#include "game/game.h"
#include "render/scene.h"
#include "render/sprites.h"
#include "render/toolkit.h"

namespace {

int toInt(double v) {
  return static_cast<int>(v);
}

void drawDuckingCloseUp(Canvas& canvas) {
  Point face[4] = {{19, 242}, {940, 228}, {979, 630}, {-19, 630}};
  fillPolygon(canvas, face, 4, 0x5E5454, 4, 0x362C2C);
  Point topEdge[4] = {{19, 242}, {940, 228}, {940, 250}, {19, 264}};
  fillPolygon(canvas, topEdge, 4, 0x7C7070, 2, 0x463C3C);
  drawLine(canvas, 326, 254, 288, 600, 3, 0x3E3434);
  drawLine(canvas, 652, 246, 691, 600, 3, 0x3E3434);
  for (int i = 0; i < 5; ++i) drawLine(canvas, 96, 288 + 52 * i, 864, 280 + 52 * i, 2, 0x4C4242);
}

void solidCircle(Canvas& canvas, SceneCentre c, double radius, ColorRef color) {
  solidEllipse(canvas, toInt(c.x - radius), toInt(c.y - radius), toInt(c.x + radius),
               toInt(c.y + radius), color);
}

void drawGunman(Canvas& canvas) {
  SceneCentre c = gunmanCentre();
  solidCircle(canvas, c, 96, game.gunmanAiming == 1 ? 0x141478 : 0x100C3C);
  if (game.hitMarkerTimer > 0) solidCircle(canvas, c, 114, 0x2A2AFF);
  double g = 1 + 0.06 * std::sin(1.4 * game.animClock);
  int w = toInt(210 * g);
  int h = toInt(262 * g);
  if (w > 0 && h > 0)
    drawSprite(canvas, sprites[GunmanArt], toInt(c.x - w / 2), toInt(c.y - h / 2), w, h);
}

// The walls' top edge sinks from 408 at full cover to 437 at one point left.
void drawWalls(Canvas& canvas, int top) {
  Point leftMain[4] = {{102, top}, {318, top + 8}, {330, 530}, {90, 530}};
  Point leftSide[4] = {{318, top + 8}, {340, top + 14}, {340, 536}, {330, 530}};
  Point rightMain[4] = {{642, top + 8}, {858, top}, {870, 530}, {630, 530}};
  Point rightSide[4] = {{858, top}, {880, top + 6}, {880, 536}, {870, 530}};
  fillPolygon(canvas, leftMain, 4, 0x625858, 3, 0x3A3030);
  fillPolygon(canvas, leftSide, 4, 0x443A3A, 2, 0x302828);
  fillPolygon(canvas, rightMain, 4, 0x625858, 3, 0x3A3030);
  fillPolygon(canvas, rightSide, 4, 0x443A3A, 2, 0x302828);
}

// One crack per point lost; cracks keep their columns whether or not a wall lies under them.
void drawCracks(Canvas& canvas, int top) {
  int n = kCoverPoints - game.cover;
  if (n < 1) n = 1;
  if (n > kCoverPoints) n = kCoverPoints;
  for (int c = 0; c < n; ++c) {
    int x = c < 10 ? 71 * c : 71 * c - 700;
    int m = (29 * c) % 60;
    drawLine(canvas, x + 120, top + 24 + m, x + 134, top + 44 + m, 2, 0x302828);
    drawLine(canvas, x + 134, top + 44 + m, x + 124, top + 62 + m, 2, 0x302828);
  }
}

void drawCover(Canvas& canvas) {
  int h = toInt(game.cover / 20.0 * 30 + 30);
  int top = 468 - h;
  drawWalls(canvas, top);
  if (game.cover <= 19) drawCracks(canvas, top);
}

void drawRubble(Canvas& canvas) {
  for (int c = 0; c < 14; ++c) {
    int x = 137 * c % 720;
    int y = 53 * c % 90;
    int e = 5 * (53 * c % 4);
    Point chunk[4] = {{120 + x, 380 + y},
                      {126 + x + e, 377 + y},
                      {130 + x + e, 386 + y + e},
                      {118 + x, 389 + y + e}};
    fillPolygon(canvas, chunk, 4, 0x584E4E, 2, 0x302828);
  }
}

}  // namespace

SceneCentre gunmanCentre() {
  return {0.75 * game.mx + 480 - game.viewOffset.x,
          6 * std::sin(1.4 * game.animClock) + 300 - game.viewOffset.y};
}

void drawLevel2Scene(Canvas& canvas) {
  if (game.dodgeTimer > 0) {
    drawDuckingCloseUp(canvas);
    return;
  }
  drawGunman(canvas);
  if (game.coverDestroyed) {
    drawRubble(canvas);
  } else {
    drawCover(canvas);
  }
}
