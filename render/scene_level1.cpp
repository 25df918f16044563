// Level 1's scene layer: the darkness and the flashlight's light, Z19 with its eyes and hit
// ring, and the swing of its saw.
#include <cmath>

#include "game/game.h"
#include "render/scene.h"
#include "render/sprites.h"
#include "render/toolkit.h"

namespace {

constexpr ColorRef kDarkness = 0x060302;
constexpr double kLightHalfWidth = 260;
constexpr double kLightHalfHeight = 200;
constexpr double kLungeTime = 0.3;
constexpr double kEyeGlowTime = 0.55;  // the eyes glow for this long at the start of each loop

int toInt(double v) {
  return static_cast<int>(v);
}

// 200 bands of three rows; each is dark outside the light's half-width l at its height.
void drawDarkness(Canvas& canvas) {
  double lx = lightColumn();
  for (int v = -3; v < 597; v += 3) {
    double t = (v - 285) / kLightHalfHeight;
    double l = game.flashlight && std::fabs(t) < 1 ? kLightHalfWidth * std::sqrt(1 - t * t) : 0;
    int y0 = v + 3;
    int y1 = v + 5;
    int left = toInt(lx - l);
    if (left <= 0) left = 0;
    int right = toInt(lx + l);
    if (right >= kCanvasWidth) right = kCanvasWidth;
    solidQuad(canvas, 0, y0, left, y1, kDarkness);
    solidQuad(canvas, right, y0, kCanvasWidth, y1, kDarkness);
    if (l <= 0) solidQuad(canvas, left, y0, right, y1, kDarkness);
  }
}

// The point at radius r and angle a (radians) around (ax, ay), truncated.
Point pointAround(double ax, double ay, double r, double a) {
  return {toInt(ax + r * std::cos(a)), toInt(ay + r * std::sin(a))};
}

double swingAngle(int n) {
  return n * 1.7 / 12 - 1.15;
}

// The saw's arcs, teeth and streaks; while winding up, the arcs and teeth grow with progress p.
void drawSawSwing(Canvas& canvas, const StalkerPose& pose, int drawnHeight) {
  bool lunging = pose.q > 0;
  double p = lunging ? pose.q : pose.pw;
  if (p <= 0.01) return;
  double r0 = (0.1 * p + 0.52) * pose.width;
  double ax = pose.cx + pose.dx + 0.34 * pose.width;
  double ay = pose.cy + pose.dy - 0.12 * drawnHeight;
  for (int j = 0; j < 3; ++j) {
    double r = r0 + 9 * j - 9;
    ColorRef color = 0x6C605A + j * 0x2E3437;
    for (int i = 1; i <= 12; ++i) {
      if (!lunging && (i - 1) / 12.0 > p) break;
      Point a = pointAround(ax, ay, r, swingAngle(i - 1));
      Point b = pointAround(ax, ay, r, swingAngle(i));
      drawLine(canvas, a.x, a.y, b.x, b.y, 3 + j, color);
    }
  }
  for (int n = 0; n <= 10; n += 2) {
    if (!lunging && n / 12.0 > p) break;
    Point b = pointAround(ax, ay, r0 + 14, (n / 12.0) * 1.7 - 1.15);
    Point tooth[3] = {{b.x - 5, b.y - 5}, {b.x + 6, b.y - 2}, {b.x, b.y + 7}};
    fillPolygon(canvas, tooth, 3, 0xE6DAD6, 1, 0x8A7C78);
  }
  for (int m = 0; m < 4; ++m) {
    double a = 0.55 - 0.13 * m;
    Point from = pointAround(ax, ay, r0 + 8, a);
    Point to = pointAround(ax, ay, r0 + 40 + 14 * p, a);
    drawLine(canvas, from.x, from.y, to.x, to.y, 2, 0x328AFF);
  }
}

bool stalkerLit(const StalkerPose& pose) {
  double d = (pose.cx - lightColumn()) / kLightHalfWidth;
  return game.flashlight && d * d + 0.0036 < 1;
}

bool eyesGlow() {
  return game.loopClock < kEyeGlowTime;
}

// Knocked down, the picture lies squashed to 45 % with its bottom edge where it was.
void drawLitStalker(Canvas& canvas, const StalkerPose& pose) {
  int height = pose.height;
  int top = toInt(pose.y0);
  if (game.stalkerDownTimer > 0) {
    height = toInt(0.45 * pose.height);
    top += toInt(0.55 * pose.height);
  }
  if (pose.width > 0 && height > 0) {
    drawSprite(canvas, sprites[StalkerArt], toInt(pose.x0), top, pose.width, height);
  }
  if (pose.pw > 0 || pose.q > 0) drawSawSwing(canvas, pose, height);
  if (eyesGlow()) drawEyePair(canvas, toInt(pose.x0), top, pose.width, height, 0x3C3CFF);
}

}  // namespace

double lightColumn() {
  return 480 + 0.35 * game.viewOffset.x;
}

StalkerPose stalkerPose() {
  StalkerPose pose{};
  double k = 0.625;
  if (game.windupTimer > 0) {
    double progress = 1 - game.windupTimer / kWindupTime;
    k = progress * 0.5 + 0.5;
    pose.pw = progress < 0 ? 0 : progress > 1 ? 1 : progress;
  }
  if (game.lungeTimer > 0) {
    pose.q = game.lungeTimer / kLungeTime;
    if (pose.q > 1) pose.q = 1;
  }
  pose.cx = k * game.mx + 480 - game.viewOffset.x;
  pose.cy = 9 * std::sin(2.1 * game.animClock) + 300 - game.viewOffset.y;
  double bob = 1 + 0.06 * std::sin(1.4 * game.animClock);
  double grow = 1 + 0.1 * pose.pw + 0.16 * pose.q;
  pose.width = toInt(190 * bob * grow);
  pose.height = toInt(238 * bob * grow);
  pose.dx = -12 * pose.pw + (pose.q > 0 ? 9 * pose.q * std::sin(95 * game.runClock) : 0);
  pose.dy = -30 * pose.pw + 26 * pose.q;
  pose.x0 = pose.cx - pose.width / 2 + pose.dx;
  pose.y0 = pose.cy - pose.height / 2 + pose.dy;
  return pose;
}

void drawLevel1Scene(Canvas& canvas) {
  drawDarkness(canvas);
  StalkerPose pose = stalkerPose();
  if (game.hitMarkerTimer > 0) {
    solidEllipse(canvas, toInt(pose.cx - 120), toInt(pose.cy - 120), toInt(pose.cx + 120),
                 toInt(pose.cy + 120), 0x2A2AFF);
  }
  if (stalkerLit(pose)) {
    drawLitStalker(canvas, pose);
  } else if (eyesGlow()) {
    drawEyePair(canvas, toInt(pose.x0), toInt(pose.y0), pose.width, pose.height, 0x3030FF);
  }
}
