// The room behind a level scene: the level-1 machine room or the level-2 hall, panned with the
// view.
#include "render/backdrop.h"

#include <cmath>

#include "game/game.h"
#include "render/toolkit.h"

namespace {

constexpr int kCabinetPitch = 210;
constexpr int kLightCount = 5;
constexpr int kLightPitch = 197;
constexpr int kStripePitch = 86;
constexpr int kStripeYellowWidth = 44;
constexpr int kPanelPitch = 64;
constexpr int kHallHorizon = 372;
constexpr int kHallFloorDepth = kCanvasHeight - kHallHorizon;  // 228 rows
constexpr ColorRef kGreyStep = 0x010101;                       // one step lighter in each channel

ColorRef rgb(int red, int green, int blue) {
  return static_cast<ColorRef>(red) | static_cast<ColorRef>(green) << 8 |
         static_cast<ColorRef>(blue) << 16;
}

// The wall lags behind the enemies: it moves by three tenths of the view offset.
int backdropPan() {
  return static_cast<int>(0.3 * game.viewOffset.x);
}

void drawCabinet(Canvas& canvas, int u) {
  outlinedQuad(canvas, u + 18, 68, u + 166, 360, 0x1A1412, 3, 0x3E322E);   // body
  outlinedQuad(canvas, u + 22, 72, u + 162, 104, 0x281F1C, 2, 0x50413C);   // header panel
  fillEllipse(canvas, u + 42, 128, u + 82, 168, 0x302622, 3, 0x6E5E58);    // left gauge
  solidEllipse(canvas, u + 70, 148, u + 76, 154, 0x5AA096);                // its green lamp
  fillEllipse(canvas, u + 100, 128, u + 140, 168, 0x302622, 3, 0x6E5E58);  // right gauge
  drawLine(canvas, u + 120, 148, u + 132, 138, 2, 0x3C46A0);               // its red needle
  for (int y : {190, 224, 258}) {
    outlinedQuad(canvas, u + 34, y, u + 58, y + 22, 0x120D0C, 2, 0x584A46);  // drawer
    solidQuad(canvas, u + 38, y + 4, u + 54, y + 12, 0x242878);              // its label
  }
  outlinedQuad(canvas, u + 90, 190, u + 150, 344, 0x140F0D, 2, 0x463834);  // door
  drawLine(canvas, u + 8, 60, u + 8, 384, 8, 0x221A18);                    // pipes either side
  drawLine(canvas, u + 178, 60, u + 178, 384, 8, 0x221A18);
}

void drawMachineWall(Canvas& canvas, int pan) {
  for (int k = 0; k < 12; ++k) {
    solidQuad(canvas, 0, 32 * k, kCanvasWidth, 32 * k + 33, 0x0C0908 + k * kGreyStep);
  }
  // The remainder keeps the sign of the pan, so one unit to the left is always started.
  for (int u = -(pan % kCabinetPitch) - kCabinetPitch; u < kCanvasWidth; u += kCabinetPitch) {
    drawCabinet(canvas, u);
  }
}

// Within the pan range the lights stay between -18 and 926, so the wrap never shows.
void drawMachineCeiling(Canvas& canvas, int pan) {
  outlinedQuad(canvas, 0, 44, kCanvasWidth, 60, 0x1E1614, 2, 0x3C302C);
  for (int k = 0; k < kLightCount; ++k) {
    const int x = (60 + kLightPitch * k - pan) % kCanvasWidth;
    solidQuad(canvas, x, 46, x + 64, 50, 0x342822);
  }
}

void drawMachineFloor(Canvas& canvas, int pan) {
  for (int k = 0; k < 8; ++k) {
    solidQuad(canvas, 0, 384 + 27 * k, kCanvasWidth, 412 + 27 * k, 0x0C0909 + k * kGreyStep);
  }
  for (int j = 0; j < 9; ++j) {
    drawLine(canvas, 336 + 36 * j, 384, -120 + 150 * j, kCanvasHeight, 2, 0x171110);
  }
  // The hazard stripe is nearest the viewer and pans at half the wall's rate.
  const int x0 = (-(pan / 2)) % kStripePitch;
  for (int n = 0; n < 12; ++n) {
    const int x = x0 + kStripePitch * n;
    solidQuad(canvas, x, 554, x + kStripeYellowWidth, 562, 0x12323A);
    solidQuad(canvas, x + kStripeYellowWidth, 554, x + kStripePitch, 562, 0x141010);
  }
}

void drawMachineRoom(Canvas& canvas, int pan) {
  drawMachineWall(canvas, pan);
  drawMachineCeiling(canvas, pan);
  drawMachineFloor(canvas, pan);
}

void drawHallWall(Canvas& canvas, int pan) {
  for (int k = 0; k < 14; ++k) {
    const double g = k / 13.0;
    const ColorRef color = rgb(static_cast<int>(17 + 17 * g), static_cast<int>(19 + 19 * g),
                               static_cast<int>(26 + 25 * g));
    solidQuad(canvas, 0, kHallHorizon * k / 14, kCanvasWidth, kHallHorizon * (k + 1) / 14 + 1,
              color);
  }
  for (int left = -(pan % kPanelPitch) - kPanelPitch; left < kCanvasWidth; left += kPanelPitch) {
    solidQuad(canvas, left, 0, left + 40, kHallHorizon, 0x2B201D);       // face
    solidQuad(canvas, left + 40, 0, left + 43, kHallHorizon, 0x483934);  // lit edge
    solidQuad(canvas, left + 43, 0, left + 48, kHallHorizon, 0x110C0B);  // shadow
    solidQuad(canvas, left + 9, 24, left + 12, 348, 0x382A26);           // light groove
    solidQuad(canvas, left + 30, 24, left + 32, 348, 0x1F1715);          // dark groove
  }
  for (int k = 0; k < 7; ++k) {
    solidQuad(canvas, 34 * k, 0, kCanvasWidth - 34 * k, 5 + 4 * k, 0x1E252A + k * 0x030303);
  }
}

void drawHallFloor(Canvas& canvas) {
  for (int k = 0; k < 10; ++k) {
    const int v = static_cast<int>(13 + 12.0 * k / 9);
    solidQuad(canvas, 0, kHallHorizon + kHallFloorDepth * k / 10, kCanvasWidth,
              kHallHorizon + 1 + kHallFloorDepth * (k + 1) / 10, rgb(v, v + 1, v + 5));
  }
  for (int j = 0; j < 11; ++j) {
    drawLine(canvas, 360 + 24 * j, kHallHorizon, -820 + 260 * j, kCanvasHeight, 1, 0x2A211F);
  }
  // The power crowds the cross lines towards the horizon.
  for (int k = 0; k < 7; ++k) {
    const int y = kHallHorizon + static_cast<int>(kHallFloorDepth * std::pow(k / 7.0, 1.6));
    drawLine(canvas, 0, y, kCanvasWidth, y, 1, 0x2E2422);
  }
}

void drawScanLines(Canvas& canvas) {
  for (int y = 0; y < kCanvasHeight; y += 8) drawLine(canvas, 0, y, kCanvasWidth, y, 1, 0x1A1311);
}

// Each step overdraws the middle of the strips before it, so they grade darkest at the corners.
void drawEdgeFrame(Canvas& canvas) {
  for (int k = 0; k < 14; ++k) {
    const ColorRef color = 0x070404 + k * 0x020202;
    const int inset = 7 * k;
    fillRectangle(canvas, inset, 0, kCanvasWidth - inset, 2, color);
    fillRectangle(canvas, inset, kCanvasHeight - 2, kCanvasWidth - inset, kCanvasHeight, color);
    fillRectangle(canvas, inset, 0, inset + 2, kCanvasHeight, color);
    fillRectangle(canvas, kCanvasWidth - 2 - inset, 0, kCanvasWidth - inset, kCanvasHeight, color);
  }
}

void drawHall(Canvas& canvas, int pan) {
  drawHallWall(canvas, pan);
  drawHallFloor(canvas);
  drawScanLines(canvas);
  drawEdgeFrame(canvas);
}

}  // namespace

void drawBackdrop(Canvas& canvas) {
  const int pan = backdropPan();
  if (game.st == Level1) {
    drawMachineRoom(canvas, pan);
  } else {
    drawHall(canvas, pan);
  }
}
