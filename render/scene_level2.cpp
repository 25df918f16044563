// Level 2's scene layer: VOK with his halo and hit ring, the cover as it wears down and breaks,
// and the close-up of the barricade while the player ducks.
#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "render/scene.h"
#include "render/sprites.h"
#include "render/toolkit.h"

namespace {

constexpr int kGunmanWidth = 210;  // the picture's size at scale 1
constexpr int kGunmanHeight = 262;
constexpr double kHaloRadius = 96;
constexpr double kHitRingRadius = 114;
constexpr int kCoverBottom = 468;    // the walls' top edge lies the cover's height above it
constexpr double kCoverLowest = 30;  // height of the walls at no points left, px
constexpr double kCoverGrowth = 30;  // extra height at full cover, px
constexpr int kRubbleChunks = 14;
constexpr ColorRef kCrackColor = 0x302828;

void drawDuckingCloseUp(Canvas& canvas) {
  const Point face[4] = {{19, 242}, {940, 228}, {979, 630}, {-19, 630}};
  fillPolygon(canvas, face, 4, 0x5E5454, 4, 0x362C2C);
  const Point topEdge[4] = {{19, 242}, {940, 228}, {940, 250}, {19, 264}};
  fillPolygon(canvas, topEdge, 4, 0x7C7070, 2, 0x463C3C);
  drawLine(canvas, 326, 254, 288, kCanvasHeight, 3, 0x3E3434);
  drawLine(canvas, 652, 246, 691, kCanvasHeight, 3, 0x3E3434);
  for (int i = 0; i < 5; ++i) drawLine(canvas, 96, 288 + 52 * i, 864, 280 + 52 * i, 2, 0x4C4242);
}

void solidCircle(Canvas& canvas, CanvasPoint c, double radius, ColorRef color) {
  solidEllipse(canvas, truncToInt(c.x - radius), truncToInt(c.y - radius), truncToInt(c.x + radius),
               truncToInt(c.y + radius), color);
}

void drawGunman(Canvas& canvas) {
  const CanvasPoint c = gunmanCentre();
  solidCircle(canvas, c, kHaloRadius, game.gunmanAiming == 1 ? 0x141478 : 0x100C3C);
  if (game.hitMarkerTimer > 0) solidCircle(canvas, c, kHitRingRadius, 0x2A2AFF);
  const double bob = breathingScale();
  const int w = truncToInt(kGunmanWidth * bob);
  const int h = truncToInt(kGunmanHeight * bob);
  if (w > 0 && h > 0) {
    drawSprite(canvas, sprites[GunmanArt], truncToInt(c.x - w / 2), truncToInt(c.y - h / 2), w, h);
  }
}

// The walls' top edge sinks from 408 at full cover to 437 at one point left.
void drawWalls(Canvas& canvas, int top) {
  const Point leftMain[4] = {{102, top}, {318, top + 8}, {330, 530}, {90, 530}};
  const Point leftSide[4] = {{318, top + 8}, {340, top + 14}, {340, 536}, {330, 530}};
  const Point rightMain[4] = {{642, top + 8}, {858, top}, {870, 530}, {630, 530}};
  const Point rightSide[4] = {{858, top}, {880, top + 6}, {880, 536}, {870, 530}};
  fillPolygon(canvas, leftMain, 4, 0x625858, 3, 0x3A3030);
  fillPolygon(canvas, leftSide, 4, 0x443A3A, 2, 0x302828);
  fillPolygon(canvas, rightMain, 4, 0x625858, 3, 0x3A3030);
  fillPolygon(canvas, rightSide, 4, 0x443A3A, 2, 0x302828);
}

// The columns each wall covers, from its main face's foot to its side face's edge.
struct ColumnSpan {
  int left;
  int right;
};
constexpr ColumnSpan kWallColumns[] = {{90, 340}, {630, 880}};

bool liesOnAWall(int left, int right) {
  for (const ColumnSpan& wall : kWallColumns) {
    if (left >= wall.left && right <= wall.right) return true;
  }
  return false;
}

// One crack per point lost, each in its own column; a column that does not lie wholly on a wall
// (the gap between the walls, or a wall's edge) shows no crack.
void drawCracks(Canvas& canvas, int top) {
  const int n = std::clamp(kCoverPoints - game.cover, 1, kCoverPoints);
  for (int c = 0; c < n; ++c) {
    const int x = c < 10 ? 71 * c : 71 * c - 700;
    const int m = (29 * c) % 60;
    if (!liesOnAWall(x + 120, x + 134)) continue;
    drawLine(canvas, x + 120, top + 24 + m, x + 134, top + 44 + m, 2, kCrackColor);
    drawLine(canvas, x + 134, top + 44 + m, x + 124, top + 62 + m, 2, kCrackColor);
  }
}

// Whole cover shows no cracks.
void drawCover(Canvas& canvas) {
  const int h = truncToInt(game.cover / double{kCoverPoints} * kCoverGrowth + kCoverLowest);
  const int top = kCoverBottom - h;
  drawWalls(canvas, top);
  if (game.cover < kCoverPoints) drawCracks(canvas, top);
}

void drawRubble(Canvas& canvas) {
  for (int c = 0; c < kRubbleChunks; ++c) {
    const int x = 137 * c % 720;
    const int y = 53 * c % 90;
    const int e = 5 * (53 * c % 4);
    const Point chunk[4] = {{120 + x, 380 + y},
                            {126 + x + e, 377 + y},
                            {130 + x + e, 386 + y + e},
                            {118 + x, 389 + y + e}};
    fillPolygon(canvas, chunk, 4, 0x584E4E, 2, kCrackColor);
  }
}

}  // namespace

double breathingScale() {
  return 1 + 0.06 * std::sin(1.4 * game.animClock);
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
