// The gun from hip to raised sights, its lamp, the shell being loaded, the muzzle flash, the
// fixed reticle, the dodge pose, and the threat border.
#include "render/weapon_view.h"

#include <algorithm>

#include "game/game.h"
#include "game/view_options.h"
#include "render/layer_strength.h"
#include "render/overlays.h"
#include "render/sprites.h"
#include "render/toolkit.h"

namespace {

constexpr int kShellSlide = 30;     // px a fresh shell slides down into the gun
constexpr double kShakeReach = 26;  // px of gun shake per second of shakeTimer, either way

// A point on the gun picture given as fractions of its size: (hip, raised).
struct GunSpot {
  double hipX, hipY, raisedX, raisedY;
};
// The raised spots are where the raised picture has its lamp ring (the lamp's box corner), its
// loading port behind the rear sight and its muzzle, so the flash bursts from the muzzle below
// the reticle and leaves the view of the enemy clear.
constexpr GunSpot kLampSpot{0.3, 0.22, 0.38, 0.58};
constexpr GunSpot kShellSpot{0.58, 0.52, 281.0 / 512, 298.0 / 320};
constexpr GunSpot kMuzzleSpot{0.09, 0.08, 256.0 / 512, 204.0 / 320};

Point spotOnGun(const PixelRect& gun, const GunSpot& spot, bool raised) {
  const double kx = raised ? spot.raisedX : spot.hipX;
  const double ky = raised ? spot.raisedY : spot.hipY;
  return {gun.x + truncToInt(kx * gun.width), gun.y + truncToInt(ky * gun.height)};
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
void moveGunByActions(PixelRect& gun, ShakeDraws shakeDraws) {
  if (game.recoilTimer > 0) {
    const double k = game.recoilTimer / kRecoilTime;
    gun.x += truncToInt(16 * k);
    gun.y += truncToInt(20 * k);
  }
  if (game.pumpTimer > 0) gun.x -= 10;
  if (game.shakeTimer > 0 && shakeDraws == ShakeDraws::Taken) {
    const int sx = randomInt() % 100;
    const int sy = randomInt() % 100;
    if (viewOptions.noShake) return;
    gun.x += truncToInt(game.shakeTimer * (sx / 100.0 - 0.5) * kShakeReach);
    gun.y += truncToInt(game.shakeTimer * (sy / 100.0 - 0.5) * kShakeReach);
  }
}

void drawGunLamp(Canvas& canvas, const PixelRect& gun, bool raised) {
  const Point lamp = spotOnGun(gun, kLampSpot, raised);
  solidEllipse(canvas, lamp.x, lamp.y, lamp.x + 18, lamp.y + 18, 0xA0ECFF);
}

// A fresh shell starts 30 px up and slides into place as roundLoadedFlash runs out.
void drawLoadingShell(Canvas& canvas, const PixelRect& gun, bool raised) {
  const double t = 1 - game.roundLoadedFlash / kLoadedFlashTime;
  Point c = spotOnGun(gun, kShellSpot, raised);
  c.y = c.y - kShellSlide + truncToInt(kShellSlide * t);
  const Point shell[4] = {
      {c.x - 6, c.y - 11}, {c.x + 6, c.y - 11}, {c.x + 6, c.y + 11}, {c.x - 6, c.y + 11}};
  fillPolygon(canvas, shell, 4, 0x4AD2FF, 2, 0x1E6E96);
}

void drawMuzzleFlashDiscs(Canvas& canvas, const PixelRect& gun, bool raised) {
  const double m = game.muzzleFlashTimer / kMuzzleFlashTime;
  const Point f = spotOnGun(gun, kMuzzleSpot, raised);
  const struct {
    double radius;
    ColorRef color;
  } discs[3] = {{52, 0xA0F2FF}, {34, 0x3AB0FF}, {20, 0x105AFF}};
  for (const auto& disc : discs) {
    const int r = truncToInt(disc.radius * m);
    solidEllipse(canvas, f.x - r, f.y - r, f.x + r, f.y + r, disc.color);
  }
}

void drawMuzzleFlash(Canvas& canvas, const PixelRect& gun, bool raised) {
  if (!viewOptions.lessFlashing) {
    drawMuzzleFlashDiscs(canvas, gun, raised);
    return;
  }
  keepCanvasBeforeLayer(canvas);
  drawMuzzleFlashDiscs(canvas, gun, raised);
  mixLayerAtStrength(canvas, kSoftFlashStrength);
}

void drawReticle(Canvas& canvas) {
  drawSightRing(canvas, 5, 0x181110);
  drawSightRing(canvas, 2, 0xCDF0F0);
  const int x = static_cast<int>(kReticleX);
  const int y = static_cast<int>(kReticleY);
  solidEllipse(canvas, x - 2, y - 2, x + 2, y + 2, 0x181110);
  solidEllipse(canvas, x - 1, y - 1, x + 1, y + 1, 0xCDF0F0);
}

void drawWindupBorder(Canvas& canvas) {
  const int d = truncToInt(windupProgress() * 30 + 10);
  drawEdgeBands(canvas, d, 0x1010E6);
  solidQuad(canvas, d, d, kCanvasWidth - d, d + 7, 0x000078);
  solidQuad(canvas, d, 593 - d, kCanvasWidth - d, kCanvasHeight - d, 0x000078);
}

void drawGunmanAimBorder(Canvas& canvas) {
  const double p = std::clamp(gunmanAimProgress(), 0.0, 1.0);
  const int d = truncToInt(27 * p + 5);
  const int red = truncToInt(110 * p + 120);
  drawEdgeBands(canvas, d, 0x0C0C00 + red);
}

}  // namespace

PixelRect gunPlacement(double aimBlend) {
  const double s = 1 + 0.16 * aimBlend;
  const int w = truncToInt(520 * s);
  const int h = truncToInt(325 * s);
  const int hipX = 950 - w;
  const int hipY = 590 - h;
  const int raisedX = (kCanvasWidth - w) / 2;
  const int raisedY = truncToInt(kReticleY - 0.52 * h);
  return {truncToInt(hipX + aimBlend * (raisedX - hipX)),
          truncToInt(hipY + aimBlend * (raisedY - hipY)), w, h};
}

void drawWeaponView(Canvas& canvas, ShakeDraws shakeDraws) {
  if (game.dodgeTimer > 0) {
    drawDodgePose(canvas);
    return;
  }
  const bool raised = game.aimBlend > kAimedThreshold;
  PixelRect gun = gunPlacement(game.aimBlend);
  moveGunByActions(gun, shakeDraws);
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
