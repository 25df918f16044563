// Level 1's scene layer: the darkness and the flashlight's light, Z19 with its eyes and hit
// ring, and the swing of its saw.
#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "render/scene.h"
#include "render/sprites.h"
#include "render/toolkit.h"

namespace {

constexpr ColorRef kDarkness = 0x060302;
constexpr double kLightHalfWidth = 260;
constexpr double kLightHalfHeight = 200;
constexpr double kLightCentreY = 285;
constexpr double kLightPan = 0.35;     // the light follows the view pan at this share of it
constexpr int kDarknessBand = 3;       // rows of one band of darkness
constexpr double kEyeGlowTime = 0.55;  // the eyes glow for this long at the start of each loop
constexpr int kStalkerWidth = 190;     // the picture's size at scale 1
constexpr int kStalkerHeight = 238;
constexpr double kHitRingRadius = 120;
constexpr double kKnockedDownHeight = 0.45;  // the share of its height a knocked-down Z19 keeps
constexpr int kSwingSteps = 12;              // segments of each arc of the saw's swing
constexpr double kSwingSweep = 1.7;          // radians
constexpr double kSwingStart = -1.15;

// Z19's place and size this frame, around the centre the hit test aims at.
struct StalkerPose {
  double cx, cy;  // centre
  double pw;      // wind-up progress 0..1
  double q;       // lunge progress 0..1
  double dx, dy;  // wind-up and lunge offset of the picture
  double x0, y0;  // picture's top-left corner
  int width, height;
};

double lightColumn() {
  return kReticleX + kLightPan * game.viewOffset.x;
}

// One band of the darkness: rows y0 … y1, dark at columns 0 … left and right … the canvas's
// right edge (the quads include their last row and column), and between them too when unlit.
struct DarkBand {
  int y0, y1;
  int left, right;
  bool lit;
};

// Band v (−3, 0, 3 … 594) is dark outside the light's half-width l at its height.
DarkBand darkBand(int v) {
  const double lx = lightColumn();
  const double t = (v - kLightCentreY) / kLightHalfHeight;
  const double l = game.flashlight && std::fabs(t) < 1 ? kLightHalfWidth * std::sqrt(1 - t * t) : 0;
  return {v + 3, v + 5, std::max(truncToInt(lx - l), 0), std::min(truncToInt(lx + l), kCanvasWidth),
          l > 0};
}

// 200 bands of three rows.
void drawDarkness(Canvas& canvas) {
  for (int v = -kDarknessBand; v < kCanvasHeight - kDarknessBand; v += kDarknessBand) {
    const DarkBand band = darkBand(v);
    solidQuad(canvas, 0, band.y0, band.left, band.y1, kDarkness);
    solidQuad(canvas, band.right, band.y0, kCanvasWidth, band.y1, kDarkness);
    if (!band.lit) solidQuad(canvas, band.left, band.y0, band.right, band.y1, kDarkness);
  }
}

// The point at radius r and angle a (radians) around (ax, ay), truncated.
Point pointAround(double ax, double ay, double r, double a) {
  return {truncToInt(ax + r * std::cos(a)), truncToInt(ay + r * std::sin(a))};
}

// The angle of step n of the swing's twelve.
double swingAngle(int n) {
  return n * kSwingSweep / kSwingSteps + kSwingStart;
}

// The saw's arcs, teeth and streaks; while winding up, the arcs and teeth grow with progress p.
void drawSawSwing(Canvas& canvas, const StalkerPose& pose, int drawnHeight) {
  const bool lunging = pose.q > 0;
  const double p = lunging ? pose.q : pose.pw;
  if (p <= 0.01) return;
  const double r0 = (0.1 * p + 0.52) * pose.width;
  const double ax = pose.cx + pose.dx + 0.34 * pose.width;
  const double ay = pose.cy + pose.dy - 0.12 * drawnHeight;
  for (int j = 0; j < 3; ++j) {
    const double r = r0 + 9 * j - 9;
    const ColorRef color = 0x6C605A + j * 0x2E3437;
    for (int i = 1; i <= kSwingSteps; ++i) {
      if (!lunging && (i - 1) / double{kSwingSteps} > p) break;
      const Point a = pointAround(ax, ay, r, swingAngle(i - 1));
      const Point b = pointAround(ax, ay, r, swingAngle(i));
      drawLine(canvas, a.x, a.y, b.x, b.y, 3 + j, color);
    }
  }
  for (int n = 0; n <= 10; n += 2) {
    if (!lunging && n / double{kSwingSteps} > p) break;
    const Point b = pointAround(ax, ay, r0 + 14, swingAngle(n));
    const Point tooth[3] = {{b.x - 5, b.y - 5}, {b.x + 6, b.y - 2}, {b.x, b.y + 7}};
    fillPolygon(canvas, tooth, 3, 0xE6DAD6, 1, 0x8A7C78);
  }
  for (int m = 0; m < 4; ++m) {
    const double a = 0.55 - 0.13 * m;
    const Point from = pointAround(ax, ay, r0 + 8, a);
    const Point to = pointAround(ax, ay, r0 + 40 + 14 * p, a);
    drawLine(canvas, from.x, from.y, to.x, to.y, 2, 0x328AFF);
  }
}

bool stalkerLit(const StalkerPose& pose) {
  const double d = (pose.cx - lightColumn()) / kLightHalfWidth;
  return game.flashlight && d * d + 0.0036 < 1;
}

bool eyesGlow() {
  return game.loopClock < kEyeGlowTime;
}

// Knocked down, the picture lies squashed to 45 % with its bottom edge where it was.
void drawLitStalker(Canvas& canvas, const StalkerPose& pose) {
  int height = pose.height;
  int top = truncToInt(pose.y0);
  if (game.stalkerDownTimer > 0) {
    height = truncToInt(kKnockedDownHeight * pose.height);
    top += truncToInt((1 - kKnockedDownHeight) * pose.height);
  }
  const int left = truncToInt(pose.x0);
  if (pose.width > 0 && height > 0) {
    drawSprite(canvas, sprites[StalkerArt], left, top, pose.width, height);
  }
  if (pose.pw > 0 || pose.q > 0) drawSawSwing(canvas, pose, height);
  if (eyesGlow()) drawEyePair(canvas, left, top, pose.width, height, 0x3C3CFF);
}

StalkerPose stalkerPose() {
  StalkerPose pose{};
  if (game.windupTimer > 0) pose.pw = std::clamp(windupProgress(), 0.0, 1.0);
  if (game.lungeTimer > 0) pose.q = std::min(game.lungeTimer / kLungeTime, 1.0);
  const CanvasPoint centre = stalkerCentre();
  pose.cx = centre.x;
  pose.cy = centre.y;
  const double bob = breathingScale();
  const double grow = 1 + 0.1 * pose.pw + 0.16 * pose.q;
  pose.width = truncToInt(kStalkerWidth * bob * grow);
  pose.height = truncToInt(kStalkerHeight * bob * grow);
  pose.dx = -12 * pose.pw + (pose.q > 0 ? 9 * pose.q * std::sin(95 * game.runClock) : 0);
  pose.dy = -30 * pose.pw + 26 * pose.q;
  pose.x0 = pose.cx - pose.width / 2 + pose.dx;
  pose.y0 = pose.cy - pose.height / 2 + pose.dy;
  return pose;
}

}  // namespace

// Each lit band leaves bare the columns strictly between its two dark quads.
PixelBox lightBox() {
  PixelBox box{kCanvasWidth, kCanvasHeight, 0, 0};
  for (int v = -kDarknessBand; v < kCanvasHeight - kDarknessBand; v += kDarknessBand) {
    const DarkBand band = darkBand(v);
    if (!band.lit || band.left + 1 >= band.right) continue;
    box.left = std::min(box.left, band.left + 1);
    box.right = std::max(box.right, band.right);
    box.top = std::min(box.top, band.y0);
    box.bottom = std::max(box.bottom, band.y1 + 1);
  }
  return box;
}

void drawLevel1Scene(Canvas& canvas) {
  drawDarkness(canvas);
  const StalkerPose pose = stalkerPose();
  if (game.hitMarkerTimer > 0) {
    solidEllipse(canvas, truncToInt(pose.cx - kHitRingRadius), truncToInt(pose.cy - kHitRingRadius),
                 truncToInt(pose.cx + kHitRingRadius), truncToInt(pose.cy + kHitRingRadius),
                 0x2A2AFF);
  }
  if (stalkerLit(pose)) {
    drawLitStalker(canvas, pose);
  } else if (eyesGlow()) {
    drawEyePair(canvas, truncToInt(pose.x0), truncToInt(pose.y0), pose.width, pose.height,
                0x3030FF);
  }
}
