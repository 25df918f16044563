// The gun from hip to raised sights, its lamp, the shell being loaded, the muzzle flash, the
// fixed reticle, the dodge pose, and the threat border.
#include "render/weapon_view.h"

#include "game/game.h"
#include "render/overlays.h"
#include "render/sprites.h"
#include "render/toolkit.h"

namespace {

constexpr double kRaisedAbove = 0.45;  // aimBlend above this shows the raised gun and the reticle
constexpr double kRecoilTime = 0.3;
constexpr double kShellSlideTime = 0.12;
constexpr double kMuzzleFlashTime = 0.14;
constexpr double kGunmanAimTime = 3.0;

// A point on the gun picture given as fractions of its size: (hip, raised).
struct GunSpot {
  double hipX, hipY, raisedX, raisedY;
};
constexpr GunSpot kLampSpot{0.3, 0.22, 0.38, 0.58};
constexpr GunSpot kShellSpot{0.58, 0.52, 0.56, 0.62};
constexpr GunSpot kMuzzleSpot{0.09, 0.08, 0.5, 0.06};

Point spotOnGun(const GunPlacement& gun, const GunSpot& spot, bool raised) {
  double kx = raised ? spot.raisedX : spot.hipX;
  double ky = raised ? spot.raisedY : spot.hipY;
  return {gun.x + static_cast<int>(kx * gun.width), gun.y + static_cast<int>(ky * gun.height)};
}

void drawDodgePose(Canvas& canvas) {
  fillEllipse(canvas, 346, 460, 434, 540, 0x3C2E2A, 3, 0x78625A);
  fillEllipse(canvas, 526, 460, 614, 540, 0x3C2E2A, 3, 0x78625A);
  for (int y = 478; y <= 514; y += 12) {
    drawLine(canvas, 364, y, 416, y, 2, 0x78625A);
    drawLine(canvas, 544, y, 596, y, 2, 0x78625A);
  }
}

// Recoil, pump and shake move the gun away from its resting place.
void moveGunByActions(GunPlacement& gun) {
  if (game.recoilTimer > 0) {
    double k = game.recoilTimer / kRecoilTime;
    gun.x += static_cast<int>(16 * k);
    gun.y += static_cast<int>(20 * k);
  }
  if (game.pumpTimer > 0) gun.x -= 10;
  if (game.shakeTimer > 0) {
    int sx = randomInt() % 100;
    int sy = randomInt() % 100;
    gun.x += static_cast<int>(game.shakeTimer * (sx / 100.0 - 0.5) * 26);
    gun.y += static_cast<int>(game.shakeTimer * (sy / 100.0 - 0.5) * 26);
  }
}

void drawGunLamp(Canvas& canvas, const GunPlacement& gun, bool raised) {
  Point lamp = spotOnGun(gun, kLampSpot, raised);
  solidEllipse(canvas, lamp.x, lamp.y, lamp.x + 18, lamp.y + 18, 0xA0ECFF);
}

// A fresh shell starts 30 px up and slides into place as roundLoadedFlash runs out.
void drawLoadingShell(Canvas& canvas, const GunPlacement& gun, bool raised) {
  double t = 1 - game.roundLoadedFlash / kShellSlideTime;
  Point c = spotOnGun(gun, kShellSpot, raised);
  c.y = c.y - 30 + static_cast<int>(30 * t);
  Point shell[4] = {
      {c.x - 6, c.y - 11}, {c.x + 6, c.y - 11}, {c.x + 6, c.y + 11}, {c.x - 6, c.y + 11}};
  fillPolygon(canvas, shell, 4, 0x4AD2FF, 2, 0x1E6E96);
}

void drawMuzzleFlash(Canvas& canvas, const GunPlacement& gun, bool raised) {
  double m = game.muzzleFlashTimer / kMuzzleFlashTime;
  Point f = spotOnGun(gun, kMuzzleSpot, raised);
  const struct {
    double radius;
    ColorRef color;
  } discs[3] = {{52, 0xA0F2FF}, {34, 0x3AB0FF}, {20, 0x105AFF}};
  for (const auto& disc : discs) {
    int r = static_cast<int>(disc.radius * m);
    solidEllipse(canvas, f.x - r, f.y - r, f.x + r, f.y + r, disc.color);
  }
}

void drawReticle(Canvas& canvas) {
  drawSightRing(canvas, 5, 0x181110);
  drawSightRing(canvas, 2, 0xCDF0F0);
  solidEllipse(canvas, 478, 298, 482, 302, 0x181110);
  solidEllipse(canvas, 479, 299, 481, 301, 0xCDF0F0);
}

void drawWindupBorder(Canvas& canvas) {
  int d = static_cast<int>((1 - game.windupTimer / kWindupTime) * 30 + 10);
  drawEdgeBands(canvas, d, 0x1010E6);
  solidQuad(canvas, d, d, kCanvasWidth - d, d + 7, 0x000078);
  solidQuad(canvas, d, 593 - d, kCanvasWidth - d, kCanvasHeight - d, 0x000078);
}

void drawGunmanAimBorder(Canvas& canvas) {
  double p = 1 - game.rt / kGunmanAimTime;
  if (p < 0) p = 0;
  if (p > 1) p = 1;
  int d = static_cast<int>(27 * p + 5);
  int red = static_cast<int>(110 * p + 120);
  drawEdgeBands(canvas, d, 0x0C0C00 + red);
}

}  // namespace

GunPlacement gunPlacement(double aimBlend) {
  double s = 1 + 0.16 * aimBlend;
  int w = static_cast<int>(520 * s);
  int h = static_cast<int>(325 * s);
  int hipX = 950 - w;
  int hipY = 590 - h;
  int raisedX = (kCanvasWidth - w) / 2;
  int raisedY = static_cast<int>(300 - 0.52 * h);
  return {static_cast<int>(hipX + aimBlend * (raisedX - hipX)),
          static_cast<int>(hipY + aimBlend * (raisedY - hipY)), w, h};
}

void drawWeaponView(Canvas& canvas) {
  if (game.dodgeTimer > 0) {
    drawDodgePose(canvas);
    return;
  }
  bool raised = game.aimBlend > kRaisedAbove;
  GunPlacement gun = gunPlacement(game.aimBlend);
  moveGunByActions(gun);
  drawSprite(canvas, sprites[raised ? GunAimed : Gun], gun.x, gun.y, gun.width, gun.height);
  if (game.st == Level1 && game.flashlight) drawGunLamp(canvas, gun, raised);
  if (game.reloading > 0) drawLoadingShell(canvas, gun, raised);
  if (game.muzzleFlashTimer > 0) drawMuzzleFlash(canvas, gun, raised);
  if (raised) drawReticle(canvas);
}

void drawThreatBorder(Canvas& canvas) {
  if (game.st == Level1 && game.windupTimer > 0) {
    drawWindupBorder(canvas);
  } else if (game.st == Level2 && game.gunmanAiming == 1) {
    drawGunmanAimBorder(canvas);
  }
}
